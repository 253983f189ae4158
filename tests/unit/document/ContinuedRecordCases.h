// A BAI2-like file type whose 88 lines continue the record above, its detail record strict and
// its amount validated, and documents with the errors every validating pass must find in them,
// as "LINE:COLUMN: Record "Field": problem" (1-based). A record and its continuation lines are
// one record: its fields are counted and validated across its lines.
#pragma once

#include <vector>

namespace continued_cases {

inline const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_BAI\r\n[FT001_BAI]\r\nFileLabel=Bai\r\nDelimiter=,\r\nRecordEnd=/\r\nFileTheme=Six\r\n"
    "ADFT_Line_01=1\r\nADFT_Regex_01=^16,\r\nRecordTypes=REC001,REC002,REC003\r\n"
    "REC001_Label=Detail\r\nREC001_Marker=16,\r\n"
    "REC001_FieldLabels=Code,Type,Amount:Num,Funds,Bank Ref,Customer Ref,Text\r\nREC001_StrictFields=Y\r\n"
    "REC002_Label=Continuation\r\nREC002_Marker=88,\r\nREC002_FieldLabels=Continuation Code\r\n"
    "REC002_ContinuesPrevious=Y\r\n"
    "REC003_Label=Account\r\nREC003_Marker=03,\r\nREC003_FieldLabels=Code,Account\r\n";

inline const char* const kFieldTypes =
    "[Styles]\r\nNum=FFFFFF 000000 00\r\nWord=FFFFFF 000000 00\r\n[Validations]\r\nNum=\\d+\r\nWord=[a-z]+\r\n";

struct Case {
    const char* name;
    const char* file;
    std::vector<const char*> errors;
};

inline const std::vector<Case> kCases = {
    {"complete over three lines", "16,165,1500,\n88,0,BR1\n88,CR9,PAY/\n", {}},
    {"complete on one line", "16,165,1500,0,BR1,CR9,PAY/\n", {}},
    {"one field short", "16,165,1500,\n88,0,BR1\n88,CR9/\n03,ACC/\n",
     {"3:7: Detail \"Text\": Field count: 6 fields, 7 expected"}},
    {"one field surplus", "16,165,1500,\n88,0,BR1\n88,CR9,PAY,X/\n",
     {"3:12: Detail \"F8\": Field count: 8 fields, 7 expected"}},
    {"an invalid amount on an 88", "16,165,\n88,15x0,0,BR1\n88,CR9,PAY/\n",
     {"2:4: Detail \"Amount:Num\": Invalid: does not match \\d+"}},
    {"short with no continuation", "16,165,1500,\n03,ACC/\n",
     {"1:13: Detail \"Bank Ref\": Field count: 4 fields, 7 expected"}},
};

// A quoted field holding a line break: the record goes on on the next line, whose fields after
// the quote's end are the record's next ones, counted and validated as such. The field that
// holds the line break is matched against its pattern only when it stands on one line: its
// pieces are no values of their own ("two" and "lines" of a Word field are not checked).
inline const char* const kQuotedViewer =
    "[Base]\r\nFileTypes=FT001_BAI\r\n[FT001_BAI]\r\nFileLabel=Quoted\r\nDelimiter=,\r\nQuote=\"\r\nFileTheme=Six\r\n"
    "ADFT_Line_01=1\r\nADFT_Regex_01=^16,\r\nRecordTypes=REC001\r\n"
    "REC001_Label=Detail\r\nREC001_Marker=16,\r\nREC001_FieldLabels=Code,Text:Word,Amount:Num,Ref\r\n"
    "REC001_StrictFields=Y\r\n";

inline const std::vector<Case> kQuotedCases = {
    {"quoted over two lines", "16,\"two\nlines\",150,R1\n16,x,1,R2\n", {}},
    {"quoted over three lines", "16,\"a\nb\nc\",150,R1\n", {}},
    {"an invalid amount after the quote", "16,\"two\nlines\",15x0,R1\n",
     {"2:8: Detail \"Amount:Num\": Invalid: does not match \\d+"}},
    {"one field short", "16,\"two\nlines\",150\n16,x,1,R2\n",
     {"2:11: Detail \"Ref\": Field count: 3 fields, 4 expected"}},
    {"a quoted field on one line is matched", "16,\"ab1\",150,R1\n",
     {"1:4: Detail \"Text:Word\": Invalid: does not match [a-z]+"}},
    {"one field surplus", "16,\"two\nlines\",150,R1,X\n",
     {"2:15: Detail \"F5\": Field count: 5 fields, 4 expected"}},
};

// Quoted fields and 88 lines together: a line inside a quote belongs to the quoted record, even
// when it looks like an 88; an 88 after a quoted record goes on with the whole record, whose
// fields are counted over all of its lines; a quote opened on an 88 is a field of the 16's record.
inline const char* const kQuotedContinuedViewer =
    "[Base]\r\nFileTypes=FT001_BAI\r\n[FT001_BAI]\r\nFileLabel=Quoted Bai\r\nDelimiter=,\r\nQuote=\"\r\n"
    "FileTheme=Six\r\nADFT_Line_01=1\r\nADFT_Regex_01=^16,\r\nRecordTypes=REC001,REC002\r\n"
    "REC001_Label=Detail\r\nREC001_Marker=16,\r\nREC001_FieldLabels=Code,Text:Word,Amount:Num,Ref\r\n"
    "REC001_StrictFields=Y\r\n"
    "REC002_Label=Continuation\r\nREC002_Marker=88,\r\nREC002_FieldLabels=Continuation Code\r\n"
    "REC002_ContinuesPrevious=Y\r\n";

inline const std::vector<Case> kQuotedContinuedCases = {
    {"an 88 after a quote closed on the next line", "16,\"two\nlines\",150\n88,R1\n", {}},
    {"an invalid amount on an 88 after a quote", "16,\"two\nlines\"\n88,15x0,R1\n",
     {"3:4: Detail \"Amount:Num\": Invalid: does not match \\d+"}},
    {"short after a quote and an 88", "16,\"two\nlines\"\n88,150\n",
     {"3:7: Detail \"Ref\": Field count: 3 fields, 4 expected"}},
    {"an 88-looking line inside a quote", "16,\"two\n88,x\",150\n88,R1\n", {}},
    {"a quote opened on an 88", "16,x,\n88,\"a\nb\",R1,X\n",
     {"3:7: Detail \"F5\": Field count: 5 fields, 4 expected"}},
    {"an 88 after a quote opened on an 88", "16,x,\n88,\"a\nb\"\n88,R1\n", {}},
};

// A record end that opens a quote: the quote states read it, so the next line continues the
// record, while the record's lines cut without it end outside a quote. Every pass then reads the
// next line from the record's first field.
inline const char* const kQuotingRecordEndViewer =
    "[Base]\r\nFileTypes=FT001_BAI\r\n[FT001_BAI]\r\nFileLabel=Quoted\r\nDelimiter=,\r\nQuote=\"\r\n"
    "RecordEnd=,\"\r\nFileTheme=Six\r\nADFT_Line_01=1\r\nADFT_Regex_01=^16,\r\nRecordTypes=REC001\r\n"
    "REC001_Label=Detail\r\nREC001_Marker=16,\r\nREC001_FieldLabels=Code,Text:Word,Amount:Num,Ref\r\n"
    "REC001_StrictFields=Y\r\n";

inline const std::vector<Case> kQuotingRecordEndCases = {
    {"the line after a record end holding a quote", "16,a,1,R1,\"\nx\",2,3,4\n",
     {"2:4: Detail \"Text:Word\": Invalid: does not match [a-z]+"}},
};

struct Suite {
    const char* viewer;
    const std::vector<Case>& cases;
};

inline const std::vector<Suite> kSuites = {
    {kViewer, kCases},
    {kQuotedViewer, kQuotedCases},
    {kQuotedContinuedViewer, kQuotedContinuedCases},
    {kQuotingRecordEndViewer, kQuotingRecordEndCases}};

}  // namespace continued_cases
