#include "main/Library.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shared/LibraryColumns.h"
#include "shared/LibraryText.h"
#include <algorithm>

namespace library {

namespace {

// A character of a line, whichever way the line is held.
char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}
char16_t unit(QChar c)
{
    return c.unicode();
}

// Columns `first` to `last` (counted from 1, inclusive) of a line; whatever of them the line
// holds, so a short line gives a shorter or empty text.
template <typename View>
View columns(View line, qsizetype first, qsizetype last)
{
    const qsizetype from = first - 1;
    if (from >= line.size())
        return {};
    return line.sliced(from, std::min(last, line.size()) - from);
}

template <typename View>
View columns(View line, librarycolumns::Column column)
{
    return columns(line, column.first, column.last());
}

// Nearly every number column holds only digits and blanks, or starts with a letter; those are
// read here directly. Nothing for any other text, which the leading-number rule reads.
template <typename View>
std::optional<int> plainNumber(View text)
{
    int value = 0;
    bool digits = false;
    for (const auto element : text) {
        const char16_t c = unit(element);
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c >= u'0' && c <= u'9') {
            value = value * 10 + (c - u'0');
            digits = true;
            continue;
        }
        // A sign, a point, "&H"/"&O", or what follows digits (a fraction, an exponent).
        if (digits || c == u'+' || c == u'-' || c == u'.' || c == u'&')
            return std::nullopt;
        return 0;
    }
    return value;
}

// A one- or two-digit column as a 16-bit value; two columns cannot overflow it.
template <typename View>
int16_t smallNumber(View text)
{
    if (const std::optional<int> n = plainNumber(text))
        return int16_t(*n);
    return platform::toInt16(platform::leadingNumber(text)).value_or(0);
}

// The train-number columns read as a number above 0.
template <typename View>
bool namesTrain(View text)
{
    if (const std::optional<int> n = plainNumber(text))
        return *n > 0;
    return platform::leadingNumber(text) > 0;
}

// The text without the blanks (spaces only) at either end, as a view into it.
QStringView blanksTrimmed(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// The line ends in `data`, tallied a byte wide in blocks the compiler takes 16 or 32 at a time
// (QByteArray::count and std::count go one byte, or one 64-bit tally, at a time). Lines end in
// LF or in CR (or both), so the larger of the two tallies is the count near enough.
qsizetype lineEnds(QByteArrayView data)
{
    constexpr qsizetype kBlock = 240; // fits a byte-wide tally
    qsizetype lfs = 0;
    qsizetype crs = 0;
    for (qsizetype at = 0; at < data.size(); at += kBlock) {
        const char *p = data.data() + at;
        const qsizetype n = std::min(kBlock, data.size() - at);
        unsigned char lfsInBlock = 0;
        unsigned char crsInBlock = 0;
        for (qsizetype i = 0; i < n; ++i) {
            lfsInBlock += p[i] == '\n';
            crsInBlock += p[i] == '\r';
        }
        lfs += lfsInBlock;
        crs += crsInBlock;
    }
    return std::max(lfs, crs);
}

// The characters of `text` written to `out`: a Windows-1252 library's bytes through its code
// page, a UTF-8 library's characters as they are. Returns where the next character goes.
QChar *put(QChar *out, QByteArrayView text)
{
    return platform::widenWindows1252(text, out);
}
QChar *put(QChar *out, QStringView text)
{
    return std::copy(text.begin(), text.end(), out);
}

// What the line holds of a column, into a field that is still all blanks (cut to its width).
template <int N, typename View>
void fill(FixedText<N> &field, View text)
{
    put(reinterpret_cast<QChar *>(field.c.data()), text.first(std::min<qsizetype>(text.size(), N)));
}

template <typename View>
VehicleRecord recordOf(View line, const QString &libFolder)
{
    VehicleRecord v; // every text field starts as blanks
    using namespace librarycolumns;
    fill(v.Label, columns(line, kLabel));
    fill(v.Epoche, columns(line, kEra));
    fill(v.Uland, columns(line, kCountry));
    fill(v.GT, columns(line, kType));
    fill(v.OL, columns(line, kOverheadLine));
    if (v.OL.first() == u'Y')
        v.OL.c[0] = u'J';
    v.OLH = smallNumber(columns(line, kLineHeight));
    fill(v.SAR, columns(line, kPantograph));
    fill(v.Richtung, columns(line, kDirection));
    fill(v.Rangier, columns(line, kShunting));
    fill(v.WZ, columns(line, kPushPull));
    fill(v.DT, columns(line, kDoubleTraction));
    v.Phasenlaenge = smallNumber(columns(line, kCycle));
    fill(v.Variations, columns(line, kVariations));

    // Trains made by the program are named by a number and lie in the trains' folder.
    const View fileName = columns(line, kFileFirst, line.size());
    const bool isTrain = namesTrain(columns(line, kTrainNumber));
    static const QString trains = QString::fromLatin1(kTrainsFolder);
    const QStringView subFolder = isTrain ? QStringView(trains) : blanksTrimmed(v.GT.view());
    // Written straight into one allocation: a library can have a hundred thousand lines.
    v.Path = QString(libFolder.size() + subFolder.size() + 1 + fileName.size(), Qt::Uninitialized);
    QChar *out = put(v.Path.data(), QStringView(libFolder));
    out = put(out, subFolder);
    *out++ = platform::sep();
    put(out, fileName);
    return v;
}

template <typename View>
void readLines(View text, qsizetype lines, const QString &libFolder, QList<VehicleRecord> &records)
{
    records.reserve(lines + 1);
    platform::forEachLine(text, [&](View line) { records.append(recordOf(line, libFolder)); });
}

} // namespace

VehicleRecord readRecord(QByteArrayView line, const QString &libFolder)
{
    return recordOf(line, libFolder);
}

VehicleRecord readRecord(QStringView line, const QString &libFolder)
{
    return recordOf(line, libFolder);
}

platform::Status readLibrary(const QString &libraryFile, const QString &libFolder, QList<VehicleRecord> &records)
{
    QByteArray data;
    const platform::Status read = platform::readAll(libraryFile, data);
    if (!read)
        return read;
    const librarytext::Layout layout = librarytext::layoutOf(data);
    QList<VehicleRecord> result;
    if (layout.encoding == librarytext::Encoding::Utf8) {
        const QString text = QString::fromUtf8(layout.body);
        readLines(QStringView(text), lineEnds(layout.body), libFolder, result);
    } else {
        readLines(layout.body, lineEnds(layout.body), libFolder, result);
    }
    records = std::move(result);
    return read;
}

void writeListLine(const VehicleRecord &vehicle, QChar *out)
{
    out = put(out, vehicle.Label.view());
    out = put(out, u" ");
    out = put(out, vehicle.Uland.view());
    out = put(out, u"    ");
    put(out, vehicle.Epoche.view());
}

QString listLine(const VehicleRecord &vehicle)
{
    QString line(kListLineLength, Qt::Uninitialized);
    writeListLine(vehicle, line.data());
    return line;
}

QString libBaseFromPath(const QString &bitmapPath)
{
    const qsizetype last = bitmapPath.lastIndexOf(platform::sep());
    if (last <= 0)
        return QString();
    const qsizetype secondLast = bitmapPath.lastIndexOf(platform::sep(), last - 1);
    if (secondLast < 0)
        return QString();
    return bitmapPath.left(secondLast);
}

QString libBase(const QString &libFolder)
{
    return libFolder.endsWith(platform::sep()) ? libFolder.chopped(1) : libFolder;
}

std::optional<QString> libFolderFromFile(const QString &libraryFile)
{
    // Only the file's own name counts: a dot in a folder's name is no extension.
    const qsizetype nameStart = libraryFile.lastIndexOf(platform::sep()) + 1;
    const qsizetype dot = libraryFile.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart)
        return std::nullopt;
    return libraryFile.left(dot) + platform::sep();
}

} // namespace library
