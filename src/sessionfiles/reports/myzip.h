#pragma once

#include <QString>
#include <QStringList>

// Zip archives of the report builders: packing a spreadsheet package folder
// and unpacking a template archive.
class MyZip
{
public:
    // Packs folder into archive (an existing archive is replaced) and makes sure
    // the package's "_rels/.rels" is in it: directory compression skips dot
    // files, so it is appended when missing. The first argument is not read.
    // 0 on success, negative otherwise.
    static int zipFolder(const QString &unused, const QString &archive, const QString &folder);

    // Unpacks every entry of archive into folder, replacing same-named files.
    // An entry named with "..", an absolute path or a symbolic link refuses the
    // whole archive before anything is written. 0 on success, negative
    // otherwise; names receives the written files' paths.
    static int unpackArchive(const QString &archive, const QString &folder, QStringList *names = nullptr);
};
