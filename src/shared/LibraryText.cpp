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
    const qsizetype first = platform::firstNonAscii(bytes);
    return first >= 0 && platform::isValidUtf8(bytes.sliced(first));
}

bool endsWithLineBreak(QByteArrayView text)
{
    return text.endsWith('\n') || text.endsWith('\r');
}

} // namespace

Layout layoutOf(QByteArrayView data)
{
    Layout layout;
    if (data.startsWith(kUtf8Mark)) {
        layout.mark = data.first(kUtf8Mark.size());
        data = data.sliced(kUtf8Mark.size());
    }
    while (data.endsWith(kCtrlZ))
        data.chop(1);
    layout.body = data;
    if (!layout.mark.isEmpty() || holdsMultiByteUtf8(data))
        layout.encoding = Encoding::Utf8;
    return layout;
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

    // Usually the file ends with its last line: the line is appended, its old bytes untouched.
    const bool onlyAMark = !layout.mark.isEmpty() && layout.body.isEmpty();
    if (layout.mark.size() + layout.body.size() == data.size() && !onlyAMark)
        return platform::appendText(libraryFile, written + "\r\n");

    // A file ended by Ctrl-Z, or a mark alone, is written anew with the line in its place.
    QByteArray text = layout.mark.toByteArray() + layout.body.toByteArray();
    if (!layout.body.isEmpty() && !endsWithLineBreak(layout.body))
        text += "\r\n";
    text += written + "\r\n";
    return platform::writeAtomicOrInPlace(libraryFile, text);
}

} // namespace librarytext
