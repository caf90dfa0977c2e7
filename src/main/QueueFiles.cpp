#include "main/QueueFiles.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "shared/LibraryText.h"
#include <QFileInfo>
#include <algorithm>

namespace queuefiles {

namespace {

bool holdsOnlySpaces(const QByteArray &line)
{
    for (char c : line) {
        if (c != ' ')
            return false;
    }
    return true;
}

// The library's lines without the last one and without every line that is empty or holds
// only spaces; the other lines keep their text and order.
QList<QByteArray> withoutLastLine(const QList<QByteArray> &lines)
{
    QList<QByteArray> kept;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!holdsOnlySpaces(lines.at(i)))
            kept.append(lines.at(i));
    }
    return kept;
}

} // namespace

TrainUndo undoTrainAddition(const QString &library, const QByteArray &trainLine, const QString &trainFile,
                            platform::Status &failure)
{
    QByteArray data;
    if (const platform::Status read = platform::readAll(library, data); !read) {
        // Moved or deleted since the train was made: there is no line left to take back.
        if (!QFileInfo::exists(library))
            return TrainUndo::LibraryGone;
        failure = read;
        return TrainUndo::LibraryKept;
    }
    const librarytext::Layout layout = librarytext::layoutOf(data);
    const QList<QByteArray> lines = platform::splitLines(layout.body);
    if (lines.isEmpty() || lines.last() != trainLine)
        return TrainUndo::NotLast;

    // The library first: a bitmap left behind is harmless, a line naming a deleted bitmap is not.
    // A library whose folder takes no temporary file is written in place, as USER_BMP.INI is.
    // The library keeps its mark, its line ends and a final Ctrl-Z.
    const QByteArray kept = librarytext::withLines(layout, withoutLastLine(lines));
    if (const platform::Status written = platform::writeAtomicOrInPlace(library, kept); !written) {
        failure = written;
        return TrainUndo::LibraryKept;
    }
    if (const platform::Status removed = platform::removeFile(trainFile); !removed) {
        failure = removed;
        return TrainUndo::BitmapKept;
    }
    return TrainUndo::Undone;
}

TrainUndo undoTrainOf(const QueueTag &tag, const QString &openLibrary, platform::Status &failure)
{
    if (!tag.fromAddConsist())
        return TrainUndo::NotATrain;
    if (tag.libraryFile != openLibrary)
        return TrainUndo::OtherLibrary;
    return undoTrainAddition(tag.libraryFile, tag.libraryLine, tag.trainFile, failure);
}

void appendIniLine(QByteArray &text, const QString &entry)
{
    const qsizetype start = text.size();
    text.resize(start + entry.size() + 2);
    char *end = platform::toWindows1252(entry, text.data() + start);
    *end++ = '\r';
    *end = '\n';
}

platform::Status writeIniText(const QString &iniPath, const QByteArray &text, bool append)
{
    if (!append)
        return platform::writeAtomicOrInPlace(iniPath, text);
    return platform::appendText(iniPath, text);
}

} // namespace queuefiles
