// Any bytes as one library line and as a whole library file, in either encoding: every record
// must follow the fixed columns, every list line must be 51 characters, every entry must start
// with its bitmap path and, when it may be queued, hold exactly its values; reading the file from
// disk must give the same records as splitting it in memory, and a line appended must come back.
#include "FuzzSupport.h"
#include "main/ConsistRules.h"
#include "main/Library.h"
#include "main/Variations.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shared/EntryLine.h"
#include "shared/LibraryText.h"
#include <QFile>
#include <cstdint>

namespace {

const QString kFolder = QStringLiteral("/lib/trains/");

// Whatever the line holds of columns first..last (from 1).
QStringView raw(QStringView line, qsizetype first, qsizetype last)
{
    return line.size() >= first ? line.sliced(first - 1, std::min(last, line.size()) - first + 1) : QStringView();
}

// The same columns padded with blanks to their width.
QString field(QStringView line, qsizetype first, qsizetype last)
{
    return raw(line, first, last).toString().leftJustified(last - first + 1, u' ');
}

int16_t number(QStringView text)
{
    const std::optional<int16_t> v = platform::toInt16(platform::leadingNumber(text));
    FUZZ_CHECK(v.has_value()); // one or two columns always fit
    return *v;
}

// `line` as characters: a Windows-1252 line through its code page, a UTF-8 line decoded.
void checkRecord(QStringView line, const VehicleRecord &v)
{
    FUZZ_CHECK(v.Label.text() == field(line, 1, 40));
    FUZZ_CHECK(v.Epoche.text() == field(line, 41, 43));
    FUZZ_CHECK(v.Uland.text() == field(line, 44, 46));
    FUZZ_CHECK(v.GT.text() == field(line, 47, 48));
    const QString ol = field(line, 49, 49);
    FUZZ_CHECK(v.OL.text() == (ol == u"Y" ? QStringLiteral("J") : ol));
    FUZZ_CHECK(v.OLH == number(raw(line, 50, 51)));
    FUZZ_CHECK(v.SAR.text() == field(line, 52, 52));
    FUZZ_CHECK(v.Richtung.text() == field(line, 53, 53));
    FUZZ_CHECK(v.Rangier.text() == field(line, 54, 54));
    FUZZ_CHECK(v.WZ.text() == field(line, 55, 55));
    FUZZ_CHECK(v.DT.text() == field(line, 56, 56));
    FUZZ_CHECK(v.Phasenlaenge == number(raw(line, 57, 57)));
    FUZZ_CHECK(v.Variations.text() == field(line, 58, 58));

    const QStringView name = raw(line, 59, line.size());
    const bool train = platform::leadingNumber(raw(line, 59, 63)) > 0;
    const QString sub = train ? QStringLiteral("consists") : platform::trimBlanks(v.GT.view());
    FUZZ_CHECK(v.Path == kFolder + sub + platform::sep() + name.toString());

    // What the rest of the program makes of a vehicle: its entry, its overlays, its kind.
    const entryline::EntryValues values = entryline::entryValuesFor(v);
    const QString entry = entryline::buildEntry(values);
    FUZZ_CHECK(entry.startsWith(QStringLiteral("{LocoStart}FILE=") + v.Path + u';'));
    FUZZ_CHECK(entry.endsWith(QStringLiteral("{LocoEnd}")));
    // An entry that may be queued is one line, and the screen saver finds in it exactly the
    // values it was made of.
    if (!entryline::unwritableEntry(values)) {
        FUZZ_CHECK(!entry.contains(u'\r') && !entry.contains(u'\n'));
        FUZZ_CHECK(entry.count(QStringLiteral("{LocoStart}"), Qt::CaseInsensitive) == 1);
        FUZZ_CHECK(entry.count(QStringLiteral("{LocoEnd}"), Qt::CaseInsensitive) == 1);
        FUZZ_CHECK(entry.section(u';', 0, 0) == QStringLiteral("{LocoStart}FILE=") + values.file);
        FUZZ_CHECK(entry.section(u';', 1, 1) == QStringLiteral("LABEL=") + values.label);
        FUZZ_CHECK(platform::firstWithoutByte(entry) < 0);
    }
    if (const std::optional<QString> base = variations::basePath(v.Path)) {
        FUZZ_CHECK(v.Path.startsWith(*base));
        FUZZ_CHECK(v.Path.mid(base->size(), 4).compare(QStringLiteral(".bmp"), Qt::CaseInsensitive) == 0);
    }
    const std::optional<QString> kind = consist::specialKind(v);
    FUZZ_CHECK(kind == (v.SAR.is(u"Y") ? std::optional<QString>(QStringLiteral("S"))
                         : v.Phasenlaenge > 0 ? std::optional<QString>(QStringLiteral("P"))
                                              : std::nullopt));

    const QString shown = library::listLine(v);
    FUZZ_CHECK(shown.size() == 51);
    FUZZ_CHECK(shown == v.Label.text() + u' ' + v.Uland.text() + QStringLiteral("    ") + v.Epoche.text());
}

bool sameRecord(const VehicleRecord &a, const VehicleRecord &b)
{
    return a.Label == b.Label && a.Epoche == b.Epoche && a.Uland == b.Uland && a.GT == b.GT && a.OL == b.OL
        && a.OLH == b.OLH && a.SAR == b.SAR && a.Richtung == b.Richtung && a.Rangier == b.Rangier && a.WZ == b.WZ
        && a.DT == b.DT && a.Phasenlaenge == b.Phasenlaenge && a.Variations == b.Variations && a.Path == b.Path;
}

// The lines as a plain reading gives them: CR LF, LF and a lone CR each end one.
QList<QByteArray> plainLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    QByteArray current;
    bool open = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            lines.append(current);
            current.clear();
            open = false;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines.append(current);
    return lines;
}

void checkLines(const QByteArray &data, const QList<QByteArray> &lines)
{
    FUZZ_CHECK(lines == plainLines(data));
    // Written back with CR LF and read again, the lines are the same.
    FUZZ_CHECK(platform::splitLines(platform::joinLines(lines)) == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray data = fuzzBytes(bytes, size);

    // The whole input as one line of a Windows-1252 library and of a UTF-8 one.
    checkRecord(platform::fromWindows1252(data), library::readRecord(QByteArrayView(data), kFolder));
    const QString decoded = QString::fromUtf8(data);
    checkRecord(decoded, library::readRecord(QStringView(decoded), kFolder));

    // The whole input as a library file, read in the encoding it is in.
    checkLines(data, platform::splitLines(data));
    const librarytext::Layout layout = librarytext::layoutOf(data);
    FUZZ_CHECK(layout.mark.size() + layout.body.size() <= data.size());
    FUZZ_CHECK(!layout.body.endsWith(char(26)));
    QList<VehicleRecord> split;
    if (layout.encoding == librarytext::Encoding::Utf8) {
        FUZZ_CHECK(!layout.mark.isEmpty() || platform::isValidUtf8(layout.body));
        const QString text = QString::fromUtf8(layout.body);
        platform::forEachLine(QStringView(text), [&](QStringView line) {
            split.append(library::readRecord(line, kFolder));
            checkRecord(line, split.last());
        });
    } else {
        for (const QByteArray &line : platform::splitLines(layout.body)) {
            split.append(library::readRecord(QByteArrayView(line), kFolder));
            checkRecord(platform::fromWindows1252(line), split.last());
        }
    }

    // Read from disk, the same file gives the same records.
    const QString path = fuzzTempFile(QStringLiteral("library.txt"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(data) == data.size());
    }
    QList<VehicleRecord> read;
    const platform::Status st = library::readLibrary(path, kFolder, read);
    FUZZ_CHECK(st.ok());
    FUZZ_CHECK(read.size() == split.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        FUZZ_CHECK(sameRecord(read[i], split[i]));

    // A line appended to it keeps the library's encoding and comes back as the last record.
    const QString line = QStringLiteral("Fuzzed train").leftJustified(40) + QStringLiteral("3  FRGE Y50NRNNN0N00001.bmp");
    QByteArray written;
    FUZZ_CHECK(librarytext::appendLine(path, line, written).ok());
    FUZZ_CHECK(written == librarytext::encodeLine(line, layout.encoding));
    QList<VehicleRecord> after;
    FUZZ_CHECK(library::readLibrary(path, kFolder, after).ok());
    FUZZ_CHECK(after.size() == read.size() + 1);
    FUZZ_CHECK(after.last().Label.text() == QStringLiteral("Fuzzed train").leftJustified(40));

    // Any text as a chosen library file name: the folder comes from the file's own name.
    const QString file = platform::fromWindows1252(data);
    const std::optional<QString> folder = library::libFolderFromFile(file);
    const qsizetype nameStart = file.lastIndexOf(platform::sep()) + 1;
    const qsizetype dot = file.lastIndexOf(u'.');
    FUZZ_CHECK(folder.has_value() == (dot > nameStart));
    if (folder)
        FUZZ_CHECK(*folder == file.left(dot) + platform::sep());
    return 0;
}
