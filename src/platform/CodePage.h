#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Windows-1252, the code page of the Windows programs that made the libraries and read
// USER_BMP.INI. The five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// Latin-1 reads them, so every byte reads as one character and writes back as itself.
namespace platform {

QChar fromWindows1252(char byte);
QString fromWindows1252(QByteArrayView bytes);

// Puts right the characters of the bytes 0x80 to 0x9F in `out`, where the bytes were widened
// as Latin-1.
void fixWindows1252(QByteArrayView bytes, QChar *out);

// The bytes widened into `out`, which has room for one character each; returns where the next
// character goes. Inline, so a length known where it is called (a line's fixed columns) makes
// a loop without ends to look after.
inline QChar *widenWindows1252(QByteArrayView bytes, QChar *out)
{
    // Widened as Latin-1 first, in a loop the compiler runs many bytes at a time; the few bytes
    // where the code page differs are put right afterwards.
    const auto *__restrict in = reinterpret_cast<const unsigned char *>(bytes.data());
    auto *__restrict wide = reinterpret_cast<char16_t *>(out);
    const qsizetype n = bytes.size();
    unsigned char high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        high |= static_cast<unsigned char>(in[i] - 0x80) < 0x20;
        wide[i] = in[i];
    }
    if (high)
        fixWindows1252(bytes, out);
    return out + n;
}

// The byte of a character, or nothing when Windows-1252 has none for it.
std::optional<char> toWindows1252(QChar c);
// The text as Windows-1252 bytes; a character without a byte becomes '?' (callers refuse such
// text before it is written: see firstWithoutByte).
QByteArray toWindows1252(QStringView text);
// The same written into `out`, which has room for one byte a character; returns where the next
// byte goes.
char *toWindows1252(QStringView text, char *out);
// Where the text holds its first character that Windows-1252 has no byte for (a character
// beyond 16 bits counts as one at its first half); -1 when every character has one.
qsizetype firstWithoutByte(QStringView text);

// Where the first byte of 0x80 or above stands; -1 when the bytes are plain ASCII.
qsizetype firstNonAscii(QByteArrayView bytes);

// The bytes are well-formed UTF-8: no stray or missing continuation byte, no over-long form,
// no surrogate, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

} // namespace platform
