#pragma once
#include "platform/Status.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// How a library file holds its text: in Windows-1252, as the Windows programs that made these
// files write it, or in UTF-8, as a text editor set to it saves it (with or without a byte-order
// mark). Either way its columns are counted in characters, and it keeps its encoding when the
// program writes to it.
namespace librarytext {

enum class Encoding { Windows1252, Utf8 };

struct Layout {
    Encoding encoding = Encoding::Windows1252;
    QByteArrayView mark;    // the byte-order mark the file starts with, or nothing
    QByteArrayView body;    // the lines, between the mark and the tail
    QByteArrayView tail;    // the Ctrl-Z that old editors end a file with, or nothing
    QByteArrayView lineEnd; // the file's own line end, its first: CR LF, LF or CR (CR LF when none)
};

// A file that starts with the UTF-8 byte-order mark, or is valid UTF-8 and holds a character of
// more than one byte, is UTF-8; any other is Windows-1252 (plain ASCII reads the same either way).
// A caller that already knows the data to be plain ASCII says so, and it is not looked through.
Layout layoutOf(QByteArrayView data, bool plainAscii = false);

// The lines written back as the file had them: its mark, each line ended by its line end, its tail.
QByteArray withLines(const Layout &layout, const QList<QByteArray> &lines);

// A line as a library in that encoding holds it. Windows-1252 text is checked beforehand: a
// character without a byte there cannot reach a library line (see entryline::unwritableText).
QByteArray encodeLine(QStringView line, Encoding encoding);

// Appends `line` as the library's last line, in the library's own encoding and with its own line
// end; `written` receives its bytes without the line end. A missing library is created. The line
// starts a line of its own after a last line without its end, and goes before a final Ctrl-Z.
// A failure leaves the file as it was.
platform::Status appendLine(const QString &libraryFile, QStringView line, QByteArray &written);

} // namespace librarytext
