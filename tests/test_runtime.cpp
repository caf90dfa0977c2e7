/*
 * Checks the runtime helpers. leadingNumber reads the number at the start of bytes or of text:
 * spaces, tabs and line feeds inside the number are skipped, D works like E as an exponent letter,
 * and &H and &O prefixes read hex and octal. toInt16, roundHalfEven and fitsInt16 round halves to
 * the even neighbour and refuse anything outside 16 bits. findNoCase, trimBlanks, isBlank and
 * splitCommandLine handle text.
 */
#include "TestSupport.h"
#include "platform/Runtime.h"
#include <cfloat>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// One input and the value leadingNumber must return for it. Text that starts with no number
// expects 0.
struct NumberCase {
    const char *text;
    double value;
};

// "1 e 2" reads 100 because blanks are skipped, but a carriage return stops reading. A second
// point or a comma ends the number ("1.2.3" gives 1.2). An exponent with no digits is dropped
// ("1E+" gives 1). Radix digits stop at the first invalid digit ("&o178" gives 15). An exponent
// that underflows gives 0.
const NumberCase kNumbers[] = {
    {"", 0},           {"00000", 0},     {"12abc", 12},     {"abc", 0},        {"E5", 0},
    {" 1 2", 12},      {"1 e 2", 100},   {"1\t2\n3", 123},  {"\r5", 0},        {"  42  ", 42},
    {"-5", -5},        {"+5", 5},        {"- 5", -5},       {"--5", 0},        {"-", 0},
    {"1.5", 1.5},      {".5", 0.5},      {"-.5", -0.5},     {"5.", 5},         {".", 0},
    {"1.2.3", 1.2},    {"1,5", 1},       {"00042", 42},     {"32767", 32767},  {"-32768", -32768},
    {"1E2", 100},      {"1e2", 100},     {"1D2", 100},      {"1d-2", 0.01},    {"2.5E+1", 25},
    {"1E", 1},         {"1E+", 1},       {"1Ex", 1},        {"1D-", 1},        {"12E3abc", 12000},
    {"&H1F", 31},      {"&h1f", 31},     {"&HfFz", 255},    {"&O17", 15},      {"&o178", 15},
    {"&H", 0},         {"&HG", 0},       {"&X1", 0},        {"& H10", 16},     {"1e-999", 0},
    {"0.1", 0.1},      {"60", 60},       {"5Y", 5},
};

} // namespace

TEST(LeadingNumber, readsTheLeadingNumberOfBytesAndText)
{
    for (const NumberCase &c : kNumbers) {
        // Each row runs once through the byte overload and once through the Latin-1 text overload,
        // so both must agree. The streamed text names the failing row.
        EXPECT_DOUBLE_EQ(leadingNumber(QByteArrayView(c.text)), c.value) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(leadingNumber(QStringView(QString::fromLatin1(c.text))), c.value) << '"' << c.text << '"';
    }
}

TEST(LeadingNumber, zeroIsNeverNegative)
{
    // Neither a minus zero nor a lone minus sign may give a negative zero.
    EXPECT_FALSE(std::signbit(leadingNumber(QByteArrayView("-0"))));
    EXPECT_FALSE(std::signbit(leadingNumber(QByteArrayView("-x"))));
}

TEST(LeadingNumber, absurdNumbersStayFiniteAndDoNotFit)
{
    // 400 hex F digits, or 400 nines, lie beyond any double. The result must stay finite and huge
    // rather than become infinity.
    const QByteArray manyHexDigits = "&H" + QByteArray(400, 'F');
    for (const QByteArray &text : {QByteArray("1E999"), QByteArray("1D99999999999999999999"), manyHexDigits,
                                   QByteArray(400, '9')}) {
        const double v = leadingNumber(QByteArrayView(text));
        EXPECT_TRUE(std::isfinite(v)) << text.left(20).constData();
        EXPECT_GT(v, 1e100);
        // A finite but enormous value must still be refused as a 16-bit integer.
        EXPECT_FALSE(toInt16(v).has_value());
    }
    EXPECT_LT(leadingNumber(QByteArrayView("-1E999")), -1e100);
}

TEST(LeadingNumber, textBeyondLatin1EndsTheNumber)
{
    // The euro sign is outside Latin-1, so reading stops before it and the 3 is ignored.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringView(u"5\u20ac3")), 5);
}

// An empty expected value means toInt16 must refuse the input.
struct RoundCase {
    double value;
    std::optional<int16_t> expected;
};

TEST(Rounding, halvesGoToTheEvenNeighbourAndOverflowIsRefused)
{
    // 32767.5 rounds to the even 32768, which does not fit and is refused. -32768.5 rounds to the
    // even -32768, which fits. NaN and both infinities are refused.
    const RoundCase cases[] = {
        {0.5, 0},         {1.5, 2},         {2.5, 2},           {3.5, 4},         {-2.5, -2},
        {-1.5, -2},       {-0.5, 0},        {0.49999, 0},       {2.5000001, 3},   {32767.4, 32767},
        {32767.5, {}},    {-32768.5, -32768}, {-32768.6, {}},   {40000, {}},      {-1e300, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}},         {std::numeric_limits<double>::infinity(), {}},
        {-std::numeric_limits<double>::infinity(), {}},         {DBL_MAX, {}},
    };
    for (const RoundCase &c : cases)
        EXPECT_EQ(toInt16(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(roundHalfEven(4.5), 4);
    EXPECT_DOUBLE_EQ(roundHalfEven(5.5), 6);
    EXPECT_DOUBLE_EQ(roundHalfEven(-7.5), -8);
    // 1e17 + 2 is already a whole double, so rounding must leave it unchanged.
    EXPECT_DOUBLE_EQ(roundHalfEven(1e17 + 2), 1e17 + 2);
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.5)));
}

TEST(Rounding, sixteenBitLimits)
{
    EXPECT_TRUE(fitsInt16(-32768));
    EXPECT_FALSE(fitsInt16(32768));
}

TEST(Text, findsWithoutRegardToCase)
{
    struct Case {
        QString hay;
        QString needle;
        qsizetype from;
        qsizetype expected;
    };
    // A start index past the end, or a negative one, finds nothing. An empty haystack finds
    // nothing as well.
    const Case cases[] = {
        {"Hello World", "world", 0, 6}, {"Hello World", "WORLD", 7, -1}, {"abcabc", "BC", 2, 4},
        {"abc", "x", 0, -1},            {"abc", "a", 5, -1},             {"abc", "a", -1, -1},
        {"", "a", 0, -1},               {"_SAR.bmp", "_sar", 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findNoCase(QStringView(c.hay), QStringView(c.needle), c.from), c.expected) << c.hay.toStdString();
    // Accented capitals fold as well.
    EXPECT_EQ(findNoCase(u"x\u00c4B", u"\u00e4b"), 1);
}

TEST(Text, trimsSpacesOnly)
{
    EXPECT_EQ(trimBlanks(QStringView(u"  a b  ")), QStringLiteral("a b"));
    // Only spaces are trimmed. Tabs at either end are kept.
    EXPECT_EQ(trimBlanks(QStringView(u"\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(trimBlanks(QStringView(u"   ")), QString());
    EXPECT_TRUE(isBlank(QStringView(u"   ")));
    EXPECT_TRUE(isBlank(QStringView(u"")));
    EXPECT_FALSE(isBlank(QStringView(u" a")));
    EXPECT_FALSE(isBlank(QStringView(u"\t")));
}

TEST(Text, aCommandLineHandsItsArgumentOnExactlyAsWritten)
{
    using platform::CommandLine;
    // Only the one space after the command separates it from the argument. Any further blanks, and
    // a trailing space, stay in the argument. With no argument the second part is a null string.
    EXPECT_EQ(platform::splitCommandLine(QStringLiteral("WRITE  /a/x.ini ")),
              (CommandLine{QStringLiteral("WRITE"), QStringLiteral(" /a/x.ini ")}));
    EXPECT_EQ(platform::splitCommandLine(QStringLiteral("WRITE /a b/x.ini")),
              (CommandLine{QStringLiteral("WRITE"), QStringLiteral("/a b/x.ini")}));
    EXPECT_EQ(platform::splitCommandLine(QStringLiteral("WRITE")), (CommandLine{QStringLiteral("WRITE"), QString()}));
}
