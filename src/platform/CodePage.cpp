#include "platform/CodePage.h"
#include <array>
#include <cstring>

namespace platform {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isHigh(unsigned char b)
{
    return (b & 0xE0) == 0x80;
}

} // namespace

QChar fromWindows1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return QChar(isHigh(b) ? kHigh[b - 0x80] : char16_t(b));
}

void fixWindows1252(QByteArrayView bytes, QChar *out)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isHigh(b))
            out[i] = QChar(kHigh[b - 0x80]);
    }
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    widenWindows1252(bytes, text.data());
    return text;
}

std::optional<char> toWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u)
            return char(0x80 + i);
    }
    return std::nullopt;
}

char *toWindows1252(QStringView text, char *out)
{
    // Narrowed first, in a loop the compiler runs many characters at a time, which is all a
    // plain ASCII text needs; Qt's own encoder goes one character at a time.
    const char16_t *from = text.utf16();
    const qsizetype n = text.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < n; ++i) {
        all |= from[i];
        out[i] = char(from[i]);
    }
    if (all >= 0x80) {
        for (qsizetype i = 0; i < n; ++i) {
            if (from[i] >= 0x80)
                out[i] = toWindows1252(QChar(from[i])).value_or('?');
        }
    }
    return out + n;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    toWindows1252(text, bytes.data());
    return bytes;
}

qsizetype firstWithoutByte(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!toWindows1252(text[i]))
            return i;
    }
    return -1;
}

qsizetype firstNonAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: a library of a hundred thousand lines is mostly plain ASCII and is
    // looked through on every read.
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & kHighBits)
            break;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return i;
    }
    return -1;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the range its first continuation byte must lie in.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // over-long below
            else if (b == 0xED)
                high = 0x9F; // surrogates above
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        } else {
            return false;
        }
        if (n - i < length || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace platform
