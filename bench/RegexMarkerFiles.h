// Generated files of the shapes real configurations meet with regular-expression markers:
// an NMEA 0183 GPS log (ten sentence kinds, markers such as \$[A-Z]{2}GGA,) and an X12 835
// remittance file with one segment per line, indented by nesting (markers such as \s*ST\*).
// Their configuration is committed in bench/regex-markers/. Both are deterministic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

class Random {
public:
    std::uint32_t next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }
    std::uint32_t below(std::uint32_t n) { return next() % n; }

private:
    std::uint32_t seed_ = 12345;
};

// Appends printf-formatted text.
template <typename... Args>
void appendf(std::string& text, const char* format, Args... args) {
    char piece[256];
    const int length = std::snprintf(piece, sizeof piece, format, args...);
    if (length > 0) text.append(piece, static_cast<std::size_t>(std::min<int>(length, sizeof piece - 1)));
}

// About targetBytes of NMEA sentences: per second of the log a GGA, RMC, GSA, three GSV, a
// VTG, a GLL, a Garmin sentence and now and then a ZDA, a TXT and an AIS message.
inline std::string generateNmeaLog(std::size_t targetBytes) {
    std::string text;
    text.reserve(targetBytes + 4096);
    Random random;
    for (long second = 0; text.size() < targetBytes; ++second) {
        const long h = second / 3600 % 24, m = second / 60 % 60, s = second % 60;
        const unsigned lat = 4807000 + random.below(2000), lon = 1131000 + random.below(2000);
        appendf(text, "$GPGGA,%02ld%02ld%02ld.00,%u.%03u,N,%05u.%03u,E,1,%02u,0.9,%u.%u,M,46.9,M,,*%02X\n",
                      h, m, s, lat / 1000, lat % 1000, lon / 1000, lon % 1000, 4 + random.below(9),
                      500 + random.below(100), random.below(10), random.below(256));
        appendf(text, "$GPRMC,%02ld%02ld%02ld.00,A,%u.%03u,N,%05u.%03u,E,%03u.%u,%03u.%u,201226,003.1,W*%02X\n",
                      h, m, s, lat / 1000, lat % 1000, lon / 1000, lon % 1000, random.below(100), random.below(10),
                      random.below(360), random.below(10), random.below(256));
        appendf(text, "$GPGSA,A,3,%02u,%02u,%02u,%02u,,,,,,,,,2.5,1.3,2.1*%02X\n", random.below(32),
                      random.below(32), random.below(32), random.below(32), random.below(256));
        for (int g = 1; g <= 3; ++g) {
            appendf(text, "$GPGSV,3,%d,11,%02u,%02u,%03u,%02u,%02u,%02u,%03u,%02u*%02X\n", g,
                          random.below(32), random.below(90), random.below(360), random.below(50), random.below(32),
                          random.below(90), random.below(360), random.below(50), random.below(256));
        }
        appendf(text, "$GPVTG,%03u.%u,T,%03u.%u,M,%03u.%u,N,%03u.%u,K*%02X\n", random.below(360),
                      random.below(10), random.below(360), random.below(10), random.below(100), random.below(10),
                      random.below(200), random.below(10), random.below(256));
        appendf(text, "$GPGLL,%u.%03u,N,%05u.%03u,E,%02ld%02ld%02ld.00,A*%02X\n", lat / 1000,
                      lat % 1000, lon / 1000, lon % 1000, h, m, s, random.below(256));
        static const char garmin[] = "EZM";
        appendf(text, "$PGRM%c,%u.%u,M,%u.%u,M,%u.%u,M*%02X\n", garmin[second % 3], random.below(30),
                      random.below(10), random.below(30), random.below(10), random.below(30), random.below(10),
                      random.below(256));
        if (second % 10 == 0) {
            appendf(text, "$GPZDA,%02ld%02ld%02ld.00,20,12,2026,00,00*%02X\n", h, m, s,
                          random.below(256));
        }
        if (second % 30 == 0) text += "$GPTXT,01,01,02,ANTSTATUS=OK*3B\n";
        if (second % 7 == 0) {
            appendf(text, "!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*%02X\n", random.below(256));
        }
    }
    return text;
}

// About targetBytes of X12 835 interchanges, one segment per line: ISA and IEA flush left,
// GS/GE indented by two, ST/SE by four, the transaction's segments by six, claim details by
// eight.
inline std::string generateX12File(std::size_t targetBytes) {
    std::string text;
    text.reserve(targetBytes + 4096);
    Random random;
    for (unsigned interchange = 1; text.size() < targetBytes; ++interchange) {
        appendf(text,
                      "ISA*00*          *00*          *ZZ*PAYERSENDER    *ZZ*PROVIDERRECV   *261220*1200*^*00501*%09u*0*P*:~\n",
                      interchange);
        appendf(text, "  GS*HP*PAYERSENDER*PROVIDERRECV*20261220*1200*%u*X*005010X221A1~\n", interchange);
        for (unsigned set = 1; set <= 4; ++set) {
            appendf(text, "    ST*835*%04u~\n", set);
            appendf(text, "      BPR*I*%u.%02u*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20261220~\n",
                          random.below(100000), random.below(100));
            appendf(text, "      TRN*1*%u*1512345678~\n", random.next());
            text += "      N1*PR*ACME HEALTH PLAN~\n";
            text += "      N1*PE*RIVERSIDE CLINIC*XX*1234567893~\n";
            unsigned segments = 7;
            for (unsigned claim = 0; claim < 10; ++claim) {
                const unsigned charge = 50 + random.below(5000);
                appendf(text, "      CLP*CLM%06u*1*%u.00*%u.00**12*%u*11*1~\n", random.below(1000000), charge,
                              charge * 8 / 10, random.next());
                appendf(text, "        NM1*QC*1*DOE*JOHN*Q***MI*%09u~\n", random.below(1000000000));
                for (unsigned service = 0; service < 2; ++service) {
                    appendf(text, "        SVC*HC:99213*%u.00*%u.00**1~\n", charge / 2, charge * 4 / 10);
                    text += "        DTM*472*20261201~\n";
                    appendf(text, "        CAS*CO*45*%u.00~\n", charge / 10);
                }
                segments += 8;
            }
            appendf(text, "    SE*%u*%04u~\n", segments + 1, set);
        }
        appendf(text, "  GE*4*%u~\n", interchange);
        appendf(text, "IEA*1*%09u~\n", interchange);
    }
    return text;
}

}  // namespace bench
