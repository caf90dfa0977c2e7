#pragma once
#include "platform/Status.h"
#include "shared/LibraryColumns.h"
#include "shared/mc_Brenvik.h"
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The vehicle library: a text file with one vehicle per line in fixed columns, and beside it
// the bitmap folder (the file's path without its extension).
namespace platform {
class TextRows;
}

namespace library {

// One line (without its line end) as a record: a Windows-1252 library's bytes, or a UTF-8
// library's characters. A line too short for a column reads that column as blanks, 0 or an empty
// name. `libFolder` is the bitmap folder, ending in the separator.
VehicleRecord readRecord(QByteArrayView line, const QString &libFolder);
VehicleRecord readRecord(QStringView line, const QString &libFolder);

// Every line of the file as a record, in file order (blank lines too), read in the file's own
// encoding (librarytext::layoutOf), in place of what `records` held; with `listLines`, each
// record's list line too. On failure, and for a file without lines, `records` and `listLines`
// are left as they were.
platform::Status readLibrary(const QString &libraryFile, const QString &libFolder, QList<VehicleRecord> &records,
                             platform::TextRows *listLines = nullptr);

// The vehicle list's line: label, a blank, country, four blanks, era; 51 characters, so the
// era stands under "Era" of the heading.
constexpr qsizetype kListLineLength =
    librarycolumns::kLabel.width + 1 + librarycolumns::kCountry.width + 4 + librarycolumns::kEra.width;
QString listLine(const VehicleRecord &vehicle);
// The same line written into `out`, which has room for kListLineLength characters; a library
// can have a hundred thousand lines.
void writeListLine(const VehicleRecord &vehicle, QChar *out);

// The library folder without its trailing separator, from a vehicle's bitmap path (folder,
// sub-folder, file name): the path cut before its second-last separator. Empty when the path
// holds fewer than two separators.
QString libBaseFromPath(const QString &bitmapPath);

// The library base: the bitmap folder without its trailing separator. Trains are numbered and
// saved there, so they always go with the library that was opened.
QString libBase(const QString &libFolder);

// The bitmap folder of a chosen library file: the path without the extension of the file's name,
// followed by the separator. Nothing when the name has no extension (a name that is all
// extension, such as ".txt", has none either): no folder of another name lies beside it.
std::optional<QString> libFolderFromFile(const QString &libraryFile);

} // namespace library
