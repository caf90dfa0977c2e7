/*
 * Works out how a library file's bytes are laid out and writes lines back in that same layout. The
 * layout is an optional UTF-8 mark, the lines, a run of trailing Ctrl-Z bytes and the first line
 * end. layoutOf returns views into the caller's bytes, so a Layout is only usable while those
 * bytes live. withLines and appendLine rebuild text from these parts. appendLine encodes the new
 * line in the layout's encoding, then either appends it or writes the whole file anew.
 */
#include "shared/LibraryText.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include <QFileInfo>

namespace librarytext {

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
constexpr char kCtrlZ = 26;

bool holdsMultiByteUtf8(QByteArrayView bytes)
{
    // An all-ASCII body has no non-ASCII byte, so first is negative and the body stays
    // Windows-1252; otherwise only the bytes from that point on are checked as UTF-8.
    const qsizetype first = platform::firstNonAscii(bytes);
    return first >= 0 && platform::isValidUtf8(bytes.sliced(first));
}

bool endsWithLineBreak(QByteArrayView text)
{
    return text.endsWith('\n') || text.endsWith('\r');
}

QByteArrayView firstLineEnd(QByteArrayView body)
{
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '\n')
            return "\n";
        if (body[i] == '\r')
            return i + 1 < body.size() && body[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\r\n";
}

} // namespace

Layout layoutOf(QByteArrayView data, bool plainAscii)
{
    Layout layout;
    if (data.startsWith(kUtf8Mark)) {
        layout.mark = data.first(kUtf8Mark.size());
        data = data.sliced(kUtf8Mark.size());
    }
    qsizetype end = data.size();
    // Every Ctrl-Z at the very end goes to the tail: "ab" followed by two Ctrl-Z bytes gives body
    // "ab" and a two-byte tail.
    while (end > 0 && data[end - 1] == kCtrlZ)
        --end;
    layout.body = data.first(end);
    layout.tail = data.sliced(end);
    layout.lineEnd = firstLineEnd(layout.body);
    if (!layout.mark.isEmpty() || (!plainAscii && holdsMultiByteUtf8(layout.body)))
        layout.encoding = Encoding::Utf8;
    return layout;
}

QByteArray withLines(const Layout &layout, const QList<QByteArray> &lines)
{
    return layout.mark.toByteArray() + platform::joinLines(lines, layout.lineEnd) + layout.tail.toByteArray();
}

QByteArray encodeLine(QStringView line, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? line.toUtf8() : platform::toWindows1252(line);
}

platform::Status appendLine(const QString &libraryFile, QStringView line, QByteArray &written)
{
    QByteArray data;
    if (QFileInfo::exists(libraryFile)) {
        if (const platform::Status read = platform::readAll(libraryFile, data); !read)
            return read;
    }
    const Layout layout = layoutOf(data);
    written = encodeLine(line, layout.encoding);

    // Usually the file ends with a whole last line: the line is appended, the old bytes untouched.
    if (layout.tail.isEmpty() && (data.isEmpty() || layout.body.endsWith('\n')))
        return platform::appendText(libraryFile, written + layout.lineEnd.toByteArray());

    // Otherwise (lone CRs, no final line end, a mark alone, a final Ctrl-Z) it is written anew, so
    // the line starts a line of its own and the Ctrl-Z stays last.
    QByteArray text = layout.mark.toByteArray() + layout.body.toByteArray();
    // A body already ending in CR or LF gets no second break, so a file with lone CRs keeps its
    // last line whole.
    if (!layout.body.isEmpty() && !endsWithLineBreak(layout.body))
        text += layout.lineEnd.toByteArray();
    text += written + layout.lineEnd.toByteArray() + layout.tail.toByteArray();
    return platform::writeAtomicOrInPlace(libraryFile, text);
}

} // namespace librarytext
