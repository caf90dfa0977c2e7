#pragma once
#include <QByteArray>
#include <QString>

// What the queue remembers of each entry, out of sight. For a train the add-consist window made:
// the library file, the line appended to it and the train's bitmap as it was written, so Erase
// Last undoes exactly that train and never takes a file to delete from the entry's text.
struct QueueTag {
    QueueTag() = default;
    QueueTag(const QString &library, const QByteArray &line, const QString &bitmap)
        : libraryFile(library), libraryLine(line), trainFile(bitmap)
    {
    }

    bool fromAddConsist() const { return !trainFile.isEmpty(); }

    QString libraryFile;
    QByteArray libraryLine;
    QString trainFile;      // empty for a single vehicle's entry
    qsizetype iniStart = 0; // where the entry's line starts in the queue's USER_BMP.INI text
};
