#pragma once
#include "platform/Status.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <functional>

class QIODevice;

// File operations of the program. Every one passes through FileFaults::check() first, so a
// test can make any of them fail; every failure comes back as a Status naming the file.
namespace platform {

// Whole file as bytes.
Status readAll(const QString &path, QByteArray &out);

// Lines ended by CR LF, by LF, by a lone CR (as the Windows programs that made these files read
// them), or by nothing at the end of the file; line ends are not kept. An empty file has no
// lines; a final line end does not start another line.
QList<QByteArray> splitLines(QByteArrayView data);

namespace detail {
// Where `c` first stands in `data` from `from` on; -1 when it does not.
inline qsizetype find(QByteArrayView data, char c, qsizetype from)
{
    const void *at = std::memchr(data.data() + from, c, size_t(data.size() - from));
    return at ? static_cast<const char *>(at) - data.data() : -1;
}
inline qsizetype find(QStringView data, QChar c, qsizetype from)
{
    return data.indexOf(c, from);
}

template <typename View, typename Char, typename Take>
void forEachLineIn(View data, Char cr, Char lf, Take &take)
{
    const qsizetype size = data.size();
    qsizetype start = 0;
    qsizetype nextLf = -2; // not looked for yet; -1: there is none
    while (start < size) {
        // The next LF is looked for once, not once per line, so a file of lone CRs stays linear.
        if (nextLf == -2 || (nextLf >= 0 && nextLf < start))
            nextLf = find(data, lf, start);
        const qsizetype stop = nextLf < 0 ? size : nextLf;
        const qsizetype crAt = find(data.first(stop), cr, start);
        qsizetype end = stop;
        qsizetype next = nextLf < 0 ? size : nextLf + 1;
        if (crAt >= 0) {
            end = crAt;
            next = end + 1 < size && data[end + 1] == lf ? end + 2 : end + 1;
        }
        take(data.sliced(start, end - start));
        start = next;
    }
}
} // namespace detail

// Hands each of those lines, as a view into `data`, to `take` in order, keeping no list of them.
template <typename Take>
void forEachLine(QByteArrayView data, Take &&take)
{
    detail::forEachLineIn(data, '\r', '\n', take);
}
template <typename Take>
void forEachLine(QStringView data, Take &&take)
{
    detail::forEachLineIn(data, QChar(u'\r'), QChar(u'\n'), take);
}

// The same for text known to hold no lone CR (every CR stands before an LF): one search a line.
template <typename Take>
void forEachLineEndingInLf(QByteArrayView data, Take &&take)
{
    const qsizetype size = data.size();
    qsizetype start = 0;
    while (start < size) {
        const qsizetype lf = detail::find(data, '\n', start);
        const qsizetype end = lf < 0 ? size : lf;
        const qsizetype lineEnd = end > start && data[end - 1] == '\r' ? end - 1 : end;
        take(data.sliced(start, lineEnd - start));
        start = end + 1;
    }
}

// Each line followed by `lineEnd`.
QByteArray joinLines(const QList<QByteArray> &lines, QByteArrayView lineEnd = "\r\n");

// Replaces the file's content through a temporary file in the same folder that is renamed over
// it (QSaveFile): a failure leaves the old file untouched, keeps its permissions.
Status writeAtomic(const QString &path, const QByteArray &data);
// The same, but where the folder cannot hold a temporary file (a program's own folder often
// cannot) and the file itself can be written, it is written in place, its old content kept first
// in a copy in the temporary folder; when no copy can be made, nothing is written. Should the
// write fail, the old content is written back; should that fail too, the failure says the file
// is damaged and names the copy, which stays.
Status writeAtomicOrInPlace(const QString &path, const QByteArray &data);

// Writes a file whose bytes `write` puts on the device it is given (false when a write failed),
// so a large file needs no copy in memory. A file of that name is replaced as writeAtomic does;
// under a name not yet taken, the file appears whole or not at all.
Status writeStreamed(const QString &path, const std::function<bool(QIODevice &)> &write);

// Appends text that is whole lines, each ended by CR LF, creating the file when it is missing.
// When the file does not end with a line break, a CR LF is written first so the first line
// starts a line of its own. A failure part-way cuts the file back to its old length.
Status appendText(const QString &path, QByteArrayView text);

// Deletes a file. A file that is already gone counts as deleted.
Status removeFile(const QString &path);

// Names (not paths) of the ordinary files in `folder` matching the wildcard `pattern`
// ("*.bmp", "*.ini"), without regard to case, sorted by name.
Status listFiles(const QString &folder, const QString &pattern, QStringList &names);

// Names of the sub-folders of `folder`, sorted without regard to case; "." and ".." left out.
Status listFolders(const QString &folder, QStringList &names);

} // namespace platform
