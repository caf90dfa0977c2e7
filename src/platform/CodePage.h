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
// The bytes widened into `out`, which has room for one character each; returns where the next
// character goes.
QChar *widenWindows1252(QByteArrayView bytes, QChar *out);

// The byte of a character, or nothing when Windows-1252 has none for it.
std::optional<char> toWindows1252(QChar c);
// The text as Windows-1252 bytes; a character without a byte becomes '?' (callers refuse such
// text before it is written: see firstWithoutByte).
QByteArray toWindows1252(QStringView text);
// Where the text holds its first character that Windows-1252 has no byte for (a character
// beyond 16 bits counts as one at its first half); -1 when every character has one.
qsizetype firstWithoutByte(QStringView text);

// Where the first byte of 0x80 or above stands; -1 when the bytes are plain ASCII.
qsizetype firstNonAscii(QByteArrayView bytes);

// The bytes are well-formed UTF-8: no stray or missing continuation byte, no over-long form,
// no surrogate, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

} // namespace platform
