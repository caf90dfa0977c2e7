#include "TestSupport.h"
#include "platform/CodePage.h"

using namespace platform;

// Every byte reads as one character and writes back as itself; the characters Windows-1252 adds
// to Latin-1 have their bytes, and a character without one is known as such.
TEST(CodePage, everyByteRoundTripsAndOnlyItsCharactersHaveBytes)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        EXPECT_EQ(toWindows1252(fromWindows1252(byte)), byte) << b;
        EXPECT_EQ(fromWindows1252(byte).at(0), fromWindows1252(char(b))) << b;
    }
    EXPECT_EQ(fromWindows1252(QByteArray("\x80\x84\x8A\x96\x9F\x81\xE9")),
              QStringLiteral("\u20ac\u201e\u0160\u2013\u0178\u0081\u00e9"));
    EXPECT_EQ(firstWithoutByte(u"Z\u00fcrich \u20ac\u2013"), -1);
    EXPECT_EQ(firstWithoutByte(u"ab\u0080"), 2); // no byte reads as U+0080
    EXPECT_EQ(firstWithoutByte(u"a\u03a9"), 1);
    EXPECT_EQ(firstWithoutByte(u"a\U0001F682"), 1);
}

TEST(CodePage, wellFormedUtf8)
{
    EXPECT_EQ(firstNonAscii(QByteArray(100, 'a') + "\xC3\xA4"), 100);
    EXPECT_EQ(firstNonAscii(QByteArray(100, 'a')), -1);
    const struct {
        QByteArray bytes;
        bool valid;
    } rows[] = {
        {"", true},
        {"plain", true},
        {"M\xC3\xA4rklin gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x9A\x82", true},
        {"M\xE4rklin", false},           // Windows-1252
        {"\xC3", false},                 // cut short
        {"\xC3\x28", false},             // no continuation byte
        {"\xC0\xAF", false},             // over-long
        {"\xE0\x80\xAF", false},         // over-long
        {"\xED\xA0\x80", false},         // surrogate
        {"\xF4\x90\x80\x80", false},     // beyond U+10FFFF
        {"\xBF", false},                 // stray continuation byte
    };
    for (const auto &row : rows)
        EXPECT_EQ(isValidUtf8(row.bytes), row.valid) << row.bytes.toHex().toStdString();
}
