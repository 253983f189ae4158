// FileTypeGuesser over excerpts in the shapes of real files, and over the installed samples
// with their configuration set aside: the delimiter, the record types and their markers, where
// the labels come from and the detection rule; then the proposed file type is saved as the
// only one of a configuration, and auto-detection must pick it for the excerpt and classify
// every line of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigFixture.h"
#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "document/FileTypeDetector.h"
#include "document/FileTypeGuesser.h"
#include "document/RecordClassification.h"
#include "document/RecordTypeLoader.h"
#include "headless/HeadlessHost.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

namespace {

using LabelSource = FileTypeGuess::LabelSource;

const std::vector<std::wstring> kThemes = {L"Spectrum", L"Autumn"};

struct ExcerptCase {
    const char* name;  // also the file name
    std::string text;
    const char* delimiter;
    std::vector<std::string> markers;  // in order
    LabelSource labels;
    const char* rule;        // ADFT_Regex_01 (line 1)
    const char* firstLabels;  // REC001_FieldLabels
    const char* quote = "";   // Quote
    bool fieldCountsVary = false;  // the lines of the one record type have different field counts
};

const ExcerptCase kExcerpts[] = {
    {"apollo-caret.dsv",
     "HDR^Apollo Missions - Crewed^Crewed flights 1968-1972^Dates in UTC^NASA records\n"
     "MSN^Apollo 7^1968-10-11^Saturn IB^LC-34^(unnamed)^(none)^Earth orbit^10d 20h 09m^1968-10-22^USS Essex\n"
     "CRW^Apollo 7^Commander^Walter M. Schirra Jr.^1923^No\n"
     "CRW^Apollo 7^Command Module Pilot^Donn F. Eisele^1930^No\n"
     "NTE^Apollo 7^First crewed Apollo flight\n"
     "MSN^Apollo 11^1969-07-16^Saturn V^LC-39A^Columbia^Eagle^Lunar landing^8d 03h 18m^1969-07-24^USS Hornet\n"
     "CRW^Apollo 11^Commander^Neil A. Armstrong^1930^Yes\n"
     "LND^Apollo 11^Mare Tranquillitatis^0.674^23.473^1969-07-20^21h 36m^1\n"
     "TRL^2^3^1^1\n",
     "^",
     {"^HDR\\^", "^MSN\\^", "^CRW\\^", "^NTE\\^", "^LND\\^", "^TRL\\^"},
     LabelSource::Numbered,
     "HDR\\^",
     "Field 1,Field 2,Field 3,Field 4,Field 5"},
    {"planets-us.dsv",
     "SYS\x1fSolar System\x1fStar: Sun\x1fPlanets and moons\x1f" "Distances in AU\r\n"
     "PLA\x1fMercury\x1fTerrestrial\x1f" "0.387\x1f" "0.241\x1f" "4879\r\n"
     "PLA\x1f" "Earth\x1fTerrestrial\x1f" "1.000\x1f" "1.000\x1f" "12756\r\n"
     "MOO\x1f" "Earth\x1f" "Moon\x1f" "3475\r\n"
     "PLA\x1fMars\x1fTerrestrial\x1f" "1.524\x1f" "1.881\x1f" "6792\r\n"
     "MOO\x1fMars\x1fPhobos\x1f" "22.2\r\n"
     "END\x1f" "5\r\n",
     "<US>",
     {"^SYS\\x1F", "^PLA\\x1F", "^MOO\\x1F", "^END\\x1F"},
     LabelSource::Numbered,
     "SYS\\x1F",
     "Field 1,Field 2,Field 3,Field 4,Field 5"},
    // FIX over SOH: every message begins with the same BeginString field.
    {"fix.log",
     "8=FIX.4.2\x01" "9=65\x01" "35=A\x01" "49=SENDER\x01" "56=TARGET\x01" "34=1\x01" "10=062\x01\n"
     "8=FIX.4.2\x01" "9=120\x01" "35=D\x01" "49=SENDER\x01" "56=TARGET\x01" "34=2\x01" "55=IBM\x01" "10=143\x01\n"
     "8=FIX.4.2\x01" "9=110\x01" "35=8\x01" "49=TARGET\x01" "56=SENDER\x01" "34=3\x01" "55=IBM\x01" "10=201\x01\n"
     "8=FIX.4.2\x01" "9=60\x01" "35=0\x01" "49=SENDER\x01" "56=TARGET\x01" "34=4\x01" "10=011\x01\n",
     "<SOH>",
     {"."},
     LabelSource::Numbered,
     "8=FIX\\.4\\.2\\x01",
     "Field 1,Field 2,Field 3,Field 4,Field 5,Field 6,Field 7,Field 8,Field 9",
     "",
     true},
    {"geo-dcolon.dsv",
     "HDR::Physiographic Regions::After Fenneman::Divisions > Provinces::Metres\n"
     "DIV::1::Laurentian Upland::1::Worn-down crystalline shield\n"
     "PRV::1::Superior Upland::Laurentian Upland::Minnesota; Wisconsin\n"
     "FTR::Eagle Mountain::Summit::Superior Upland::Minnesota::701\n"
     "FTR::Mount Arvon::Summit::Superior Upland::Michigan::603\n"
     "DIV::2::Atlantic Plain::2::Young sediments\n"
     "PRV::2::Coastal Plain::Atlantic Plain::Texas to New Jersey\n"
     "FTR::Cape Hatteras::Cape::Coastal Plain::North Carolina::1\n",
     "::",
     {"^HDR::", "^DIV::", "^PRV::", "^FTR::"},
     LabelSource::Numbered,
     "HDR::",
     "Field 1,Field 2,Field 3,Field 4,Field 5"},
    {"linnaeus-tilde.dsv",
     "HDR~Linnaean Taxonomy~Carl Linnaeus~Systema Naturæ (1758)~Kingdom > Species\n"
     "KNG~Regnum Animale~Animal kingdom~Systema Naturae\n"
     "CLS~Mammalia~Mammals\n"
     "ORD~Primates~Humans; apes; lemurs\n"
     "GEN~Homo~Humans\n"
     "SPC~Homo sapiens~Human~1758~Homo sapiens\n"
     "GEN~Lemur~Lemurs\n"
     "SPC~Lemur catta~Ring-tailed lemur~1758~Lemur catta\n",
     "~",
     {"^HDR~", "^KNG~", "^CLS~", "^ORD~", "^GEN~", "^SPC~"},
     LabelSource::Numbered,
     "HDR~",
     "Field 1,Field 2,Field 3,Field 4,Field 5"},
    // Record codes, some prefixes of others (1 of 16), lines ending in "/", a continuation.
    {"bai2.txt",
     "01,122000661,123456789,230615,0800,001,80,1,2/\n"
     "02,123456789,122000661,1,230614,2400,USD,2/\n"
     "03,9876543210,USD,010,500000,,,015,520000,,,100,25000,2,/\n"
     "16,165,15000,Z,0000123,REF001/\n"
     "16,475,2500,0,0000124,CHECK 1001/\n"
     "16,195,7500,V,230615,0900,0000125,WIRE IN/\n"
     "49,545000,5/\n"
     "03,9876543211,USD,010,120000,,,015,118000,,/\n"
     "16,475,2000,0,0000126,CHECK 1002/\n"
     "88,CONTINUATION OF DETAIL TEXT/\n"
     "49,240000,3/\n"
     "98,785000,2,10/\n"
     "99,785000,1,12/\n",
     ",",
     {"^01,", "^02,", "^03,", "^16,", "^49,", "^88,", "^98,", "^99,"},
     LabelSource::Numbered,
     "01,",
     "Field 1,Field 2,Field 3,Field 4,Field 5,Field 6,Field 7,Field 8,Field 9"},
    // Carets and tildes inside the fields (components), "||" for empty fields.
    {"lab-results.hl7",
     "MSH|^~\\&|LABSYS|HOSPITAL|EHR|CLINIC|20230615083000||ORU^R01|MSG00001|P|2.5\r\n"
     "PID|1||123456^^^HOSP^MR||DOE^JANE^A||19800101|F|||12 MAIN ST^^SPRINGFIELD^IL^62701\r\n"
     "PV1|1|O|CLINIC^101^A|||||1234^SMITH^JOHN\r\n"
     "OBR|1|ORD123|LAB456|CBC^COMPLETE BLOOD COUNT|||20230615070000\r\n"
     "OBX|1|NM|WBC^White blood cells||7.2|10*3/uL|4.0-11.0|N|||F\r\n"
     "OBX|2|NM|RBC^Red blood cells||4.8|10*6/uL|4.2-5.4|N|||F\r\n"
     "OBX|3|NM|HGB^Hemoglobin||14.1|g/dL|12.0-16.0|N|||F\r\n"
     "NTE|1||Specimen received in good condition\r\n",
     "|",
     {"^MSH\\|", "^PID\\|", "^PV1\\|", "^OBR\\|", "^OBX\\|", "^NTE\\|"},
     LabelSource::Numbered,
     "MSH\\|",
     "Field 1,Field 2,Field 3,Field 4,Field 5,Field 6,Field 7,Field 8,Field 9,Field 10,Field 11,Field 12"},
    // One tilde at every line's end (the segment terminator) splits every line alike.
    {"purchase-order.x12",
     "ISA*00*          *00*          *ZZ*SENDERID       *ZZ*RECEIVERID     *230615*1200*U*00401*000000001*0*P*>~\n"
     "GS*PO*SENDERID*RECEIVERID*20230615*1200*1*X*004010~\n"
     "ST*850*0001~\n"
     "BEG*00*SA*PO12345**20230615~\n"
     "N1*ST*ACME WAREHOUSE~\n"
     "PO1*1*10*EA*9.95**VP*WIDGET-A~\n"
     "PO1*2*5*EA*19.50**VP*WIDGET-B~\n"
     "CTT*2~\n"
     "SE*8*0001~\n"
     "GE*1*1~\n"
     "IEA*1*000000001~\n",
     "*",
     {"^ISA\\*", "^GS\\*", "^ST\\*", "^BEG\\*", "^N1\\*", "^PO1\\*", "^CTT\\*", "^SE\\*", "^GE\\*", "^IEA\\*"},
     LabelSource::Numbered,
     "ISA\\*",
     "Field 1,Field 2,Field 3,Field 4,Field 5,Field 6,Field 7,Field 8,Field 9,Field 10,Field 11,Field 12,"
     "Field 13,Field 14,Field 15,Field 16,Field 17"},
    // An asterisk before every checksum; sentence names start with "$".
    {"track.nmea",
     "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
     "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\n"
     "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n"
     "$GPGGA,123520,4807.040,N,01131.002,E,1,08,0.9,545.5,M,46.9,M,,*4C\n"
     "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\n"
     "$GPRMC,123520,A,4807.040,N,01131.002,E,022.4,084.4,230394,003.1,W*61\n"
     "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\n",
     ",",
     {"^\\$GPGGA,", "^\\$GPGSA,", "^\\$GPRMC,", "^\\$GPVTG,"},
     LabelSource::Numbered,
     "\\$GPGGA,",
     "Field 1,Field 2,Field 3,Field 4,Field 5,Field 6,Field 7,Field 8,Field 9,Field 10,Field 11,Field 12,"
     "Field 13,Field 14,Field 15"},
    {"orders.csv",
     "OrderId,OrderDate,Customer,Country,Amount,Currency\r\n"
     "10248,2023-07-04,Vins et alcools Chevalier,France,440.00,EUR\r\n"
     "10249,2023-07-05,Toms Spezialitäten,Germany,1863.40,EUR\r\n"
     "10250,2023-07-08,Hanari Carnes,Brazil,1552.60,BRL\r\n"
     "10251,2023-07-08,Victuailles en stock,France,654.06,EUR\r\n",
     ",",
     {"."},
     LabelSource::Header,
     "OrderId,OrderDate,Customer,Country,Amount,Currency",
     "OrderId,OrderDate,Customer,Country,Amount,Currency"},
    // Commas inside quoted fields; a header label with a colon (a field-type separator).
    {"customers.csv",
     "\"Name\",\"Address\",\"City\",\"Balance: USD\"\n"
     "\"Smith, John\",\"12 Main St, Apt 4\",\"Springfield\",\"1,234.50\"\n"
     "\"Doe, Jane\",\"99 Elm St\",\"Shelbyville\",\"87.00\"\n"
     "\"Brown, Bob\",\"7 Oak Ave, Suite 2\",\"Capital City\",\"12,000.00\"\n",
     ",",
     {"."},
     LabelSource::Header,
     "\"Name\",\"Address\",\"City\",\"Balance: USD\"",
     "Name,Address,City,Balance  USD",
     "\""},
    // Decimal commas in a semicolon export; colons in times beside commas.
    {"kontoauszug.csv",
     "Datum;Betrag;Beschreibung\n01.06.2023;12,50;Kaffee\n02.06.2023;1.250,00;Miete\n03.06.2023;7,20;Brot\n",
     ";",
     {"."},
     LabelSource::Header,
     "Datum;Betrag;Beschreibung",
     "Datum,Betrag,Beschreibung"},
    {"service.log.csv",
     "Time,Level,Message\n2023-06-15 08:00:01,INFO,service started\n"
     "2023-06-15 08:00:02,WARN,disk at 91%\n2023-06-15 08:01:10,INFO,request served\n",
     ",",
     {"."},
     LabelSource::Header,
     "Time,Level,Message",
     "Time,Level,Message"},
    // Line 1 looks like a header but its texts come again below: data, two record codes.
    {"profile.txt",
     "Name: Bob\nAge: 4\nName: Al\nAge: 5\n",
     ":",
     {"^Name:", "^Age:"},
     LabelSource::Numbered,
     "Name:",
     "Field 1,Field 2"},
    // A tab export without a header: numbered labels, the rule from the first field.
    {"readings.tsv",
     "17\t2023-06-15\t12.5\t0.3\n18\t2023-06-15\t12.7\t0.2\n19\t2023-06-16\t13.1\t0.4\n",
     "<TAB>",
     {"."},
     LabelSource::Numbered,
     "17\\t",
     "Field 1,Field 2,Field 3,Field 4"},
    // Multi-record with a tab: markers end in an escaped tab (a trailing TAB would be trimmed).
    {"loans.tsv",
     "HDR\tLoans\t2023-06-15\nLOAN\tB01\tBook one\t2023-06-01\nLOAN\tB02\tBook two\t2023-06-02\n"
     "LO\tB03\nTRL\t2\n",
     "<TAB>",
     {"^HDR\\t", "^LOAN\\t", "^LO\\t", "^TRL\\t"},
     LabelSource::Numbered,
     "HDR\\t",
     "Field 1,Field 2,Field 3"},
};

class FileTypeGuesserTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
        host_ = std::make_unique<HeadlessHost>(home, config);
    }

    // The guess saved as the configuration's only file type; auto-detection must take it for
    // the text, and every non-empty line must be classified: by its first field when the
    // file type has record types per value.
    void expectDetectedAndClassified(const FileTypeGuess& guess, const std::string& name, const std::string& text,
                                     bool fieldCountsVary = false) {
        writeFile(primary(ConfigFile::Viewer), FileTypes::viewerFileText({guess.fileType}));
        ConfigStore::flushCache();
        host_->openDocument(root / name, text);
        const Editor editor = host_->currentEditor();
        const DetectedFileType detected = findFileType(editor, 0);
        const std::string key = FileTypes::fileTypeSectionName(1, guess.fileType.label);
        ASSERT_TRUE(detected.found);
        EXPECT_EQ(detected.key, key);
        const LoadedFileType table = loadFileType(key, editor);
        ASSERT_EQ(table.recordTypes.size(), guess.fileType.recordTypes.size());
        const std::string delimiter = FileTypes::resolvedDelimiter(key);
        QuoteRule quoting{table.quote};  // openField: a quoted field open at the line's start
        for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
            std::string lineText = editor.lineText(line);
            while (!lineText.empty() && (lineText.back() == '\n' || lineText.back() == '\r')) lineText.pop_back();
            if (lineText.empty()) continue;
            const int recordType = classifyLine(table, lineText);
            ASSERT_GE(recordType, 0) << lineText;
            if (table.recordTypes.size() > 1) {
                EXPECT_EQ(wideToUtf8(table.recordTypes[recordType].label), lineText.substr(0, lineText.find(delimiter)))
                    << lineText;
            } else {
                // One field per label in every record, quoted delimiters and line ends (with the
                // saved Quote) cutting none.
                const std::size_t labels = table.recordTypes[0].fieldLabels.size();
                const FieldSplit split = splitFields(lineText, delimiter, labels + 1, quoting);
                if (fieldCountsVary) EXPECT_LE(split.fields.size(), labels) << lineText;
                else if (!split.endsInQuote()) EXPECT_EQ(split.fields.size(), labels) << lineText;
                quoting.openField = split.openField;
            }
        }
    }

    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(FileTypeGuesserTest, ExcerptsOfRealFormatsGetTheirDelimiterRecordTypesLabelsAndRule) {
    for (const ExcerptCase& c : kExcerpts) {
        SCOPED_TRACE(c.name);
        const FileTypeGuess guess =
            FileTypeGuesser::guess(FileTypeGuesser::sampleLines(c.text), c.name, kThemes);
        ASSERT_TRUE(guess.found) << guess.problem;
        const FileTypeConfig& fileType = guess.fileType;
        EXPECT_EQ(fileType.delimiter, c.delimiter);
        std::vector<std::string> markers;
        for (const RecordTypeConfig& recordType : fileType.recordTypes) {
            markers.push_back(recordType.marker);
            EXPECT_FALSE(regexIsInvalid(recordType.marker)) << recordType.marker;
        }
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(guess.labels, c.labels);
        ASSERT_FALSE(fileType.recordTypes.empty());
        EXPECT_EQ(wideToUtf8(fileType.recordTypes[0].fieldLabels), c.firstLabels);
        EXPECT_EQ(fileType.adftRules[0].line, 1);
        EXPECT_EQ(fileType.adftRules[0].regex, c.rule);
        EXPECT_EQ(fileType.adftRules[1].line, 0);
        EXPECT_EQ(fileType.theme, L"Spectrum");
        EXPECT_EQ(fileType.quote, c.quote);
        EXPECT_FALSE(fileType.label.empty());
        expectDetectedAndClassified(guess, c.name, c.text, c.fieldCountsVary);
    }
}

// The installed samples with their file types set aside: the delimiter of the file type that
// describes each, and one record type for each of its markers that the sample uses; the quoted
// CSV export, whose header is a record type of its own there, gets its quote and its header's
// labels.
TEST_F(FileTypeGuesserTest, InstalledSamplesGetTheDelimiterAndRecordTypesOfTheirFileTypes) {
    const std::filesystem::path install = std::filesystem::path(TAVREL_SOURCE_DIR) / "install";
    const IniDocument defaults = IniDocument::parse(readFile(install / "default_Viewer.ini"));
    const std::vector<FileTypeConfig> fileTypes = FileTypes::readFileTypes(defaults);
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(install / "Samples")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = readFile(entry.path());
        const std::vector<std::string> lines = FileTypeGuesser::sampleLines(text);
        const auto described = std::find_if(fileTypes.begin(), fileTypes.end(), [&](const FileTypeConfig& f) {
            return Regex(f.adftRules[0].regex).matchPrefix(lines[0]);
        });
        ASSERT_NE(described, fileTypes.end());
        const FileTypeGuess guess = FileTypeGuesser::guess(lines, entry.path(), kThemes);
        ASSERT_TRUE(guess.found) << guess.problem;
        EXPECT_EQ(guess.fileType.delimiter, described->delimiter);
        EXPECT_EQ(guess.fileType.quote, described->quote);
        ++samples;
        if (!described->quote.empty()) {
            EXPECT_EQ(guess.labels, LabelSource::Header);
            ASSERT_EQ(guess.fileType.recordTypes.size(), 1u);
            EXPECT_EQ(guess.fileType.recordTypes[0].fieldLabels, described->recordTypes[0].fieldLabels);
            expectDetectedAndClassified(guess, entry.path().filename().string(), text);
            continue;
        }
        std::set<std::string> used;  // "^HDR" and the like, when some line starts so
        for (const RecordTypeConfig& recordType : described->recordTypes) {
            const std::string code = recordType.marker.substr(1);
            if (std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(code); }))
                used.insert(code);
        }
        std::set<std::string> guessed;
        for (const RecordTypeConfig& recordType : guess.fileType.recordTypes) guessed.insert(wideToUtf8(recordType.label));
        EXPECT_EQ(guessed, used);
        expectDetectedAndClassified(guess, entry.path().filename().string(), text);
    }
    EXPECT_EQ(samples, 10);
}

TEST_F(FileTypeGuesserTest, NothingIsProposedWhenNoDelimiterCutsConsistently) {
    const std::string texts[] = {
        "This is a plain note, written as prose.\nIt has commas here and there, but in no order.\n"
        "Some lines have none\nwhile others, like this one, have two, or three, or more.\n"
        "The end: a colon; a semicolon.\n",
        "one column\nof words\nonly\n",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const FileTypeGuess guess = FileTypeGuesser::guess(FileTypeGuesser::sampleLines(text), "note.txt", kThemes);
        EXPECT_FALSE(guess.found);
        EXPECT_TRUE(guess.problem.starts_with("no delimiter found")) << guess.problem;
        EXPECT_TRUE(guess.fileType.recordTypes.empty());
    }
}

// Only the first and the last lines are read: a middle that would change every guess is
// never seen.
TEST_F(FileTypeGuesserTest, ReadsOnlyTheFirstAndTheLastLines) {
    std::string text;
    const std::size_t head = FileTypeGuesser::kHeadLines;
    const std::size_t tail = FileTypeGuesser::kTailLines;
    for (std::size_t i = 0; i < head; ++i) text += "A|" + std::to_string(i) + "|x\n";
    for (std::size_t i = 0; i < 5000; ++i) text += "no delimiter here at all " + std::to_string(i) + "\n";
    for (std::size_t i = 0; i < tail; ++i) text += "B|" + std::to_string(i) + "\n";
    const std::vector<std::string> lines = FileTypeGuesser::sampleLines(text);
    ASSERT_EQ(lines.size(), head + tail);
    EXPECT_EQ(lines[head - 1], "A|" + std::to_string(head - 1) + "|x");
    EXPECT_EQ(lines[head], "B|0");

    host_->openDocument(root / "long.txt", text);
    EXPECT_EQ(FileTypeGuesser::sampleLines(host_->currentEditor()), lines);
    const FileTypeGuess guess = FileTypeGuesser::guess(lines, "long.txt", kThemes);
    ASSERT_TRUE(guess.found);
    EXPECT_EQ(guess.fileType.delimiter, "|");
    ASSERT_EQ(guess.fileType.recordTypes.size(), 2u);
    EXPECT_EQ(guess.fileType.recordTypes[1].marker, "^B\\|");
}

TEST_F(FileTypeGuesserTest, ReasonsLabelAndTheme) {
    const std::string text = "HDR|x\nDTL|1|2\nDTL|3|4\nTRL|2\n";
    const FileTypeGuess guess =
        FileTypeGuesser::guess(FileTypeGuesser::sampleLines(text), "/data/bank_export-2023.06.txt", {});
    ASSERT_TRUE(guess.found);
    EXPECT_EQ(guess.fileType.label, L"bank export 2023 06");
    EXPECT_EQ(guess.fileType.theme, L"");
    std::set<std::string> explained;
    for (const GuessReason& reason : guess.reasons) {
        EXPECT_FALSE(reason.text.empty()) << reason.key;
        explained.insert(reason.key);
    }
    EXPECT_EQ(explained, (std::set<std::string>{"FileLabel", "Delimiter", "FileTheme", "ADFT_Line_01",
                                                "RecordTypes", "REC001_FieldLabels"}));
    // A record code on a line of its own, and one seen with and without the delimiter.
    const FileTypeGuess alone = FileTypeGuesser::guess(
        FileTypeGuesser::sampleLines("H|1|2\nD|1\nD|2\nEND\nX|1\nX\n"), "a.txt", kThemes);
    ASSERT_TRUE(alone.found);
    std::vector<std::string> markers;
    for (const RecordTypeConfig& recordType : alone.fileType.recordTypes) markers.push_back(recordType.marker);
    EXPECT_EQ(markers, (std::vector<std::string>{"^H\\|", "^D\\|", "^END$", "^X(?:\\||$)"}));
}

}  // namespace

namespace {

// The rule's edit takes 260 characters: a long first line gives as much of its start as fits
// (at a field's end for a header), and the rule still holds on the line.
TEST_F(FileTypeGuesserTest, TheRuleFitsTheRuleEditAndStillHolds) {
    std::string header;
    for (int i = 0; i < 40; ++i) header += (i ? "," : "") + std::string("Column number ") + std::to_string(i);
    std::string exported = header + "\n";
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 40; ++i) exported += (i ? "," : "") + std::to_string(row * 100 + i);
        exported += "\n";
    }
    const std::string longFirst = std::string(500, 'x') + "|1\n" + std::string(500, 'y') + "|2\n" +
                                  std::string(500, 'z') + "|3\n";
    struct Case {
        const char* what;
        std::string text;
        LabelSource labels;
    } cases[] = {{"a long header", exported, LabelSource::Header}, {"a long first field", longFirst, LabelSource::Numbered}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = FileTypeGuesser::sampleLines(c.text);
        const FileTypeGuess guess = FileTypeGuesser::guess(lines, "wide.csv", kThemes);
        ASSERT_TRUE(guess.found);
        EXPECT_EQ(guess.labels, c.labels);
        const std::string& rule = guess.fileType.adftRules[0].regex;
        EXPECT_LE(rule.size(), 200u);
        EXPECT_GE(rule.size(), 150u) << "as much as fits";
        EXPECT_TRUE(Regex(rule).matchPrefix(lines[0])) << rule;
        if (c.labels == LabelSource::Header) EXPECT_TRUE(rule.ends_with(",")) << "ends at a field's end";
    }
}

}  // namespace
