#pragma once

#include <QByteArray>
#include <QString>

namespace tallomir {

// Decodes the bytes of a text file: UTF-8 with or without a byte-order mark;
// bytes that are not valid UTF-8 are read as Windows-1252 (files written by
// earlier versions on Windows).
QString decodeText(const QByteArray &bytes);

// Reads and decodes a whole text file. Returns false when it cannot be read.
bool readTextFile(const QString &path, QString *text);

// Writes the bytes through a temporary file renamed over the target, so a
// crash or a full disk never leaves the file half written. On failure the old
// file is untouched and errorText (when given) says why, errorCode (when
// given) with the QFileDevice::FileError.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText = nullptr,
                         int *errorCode = nullptr);

// Text as UTF-8 without a byte-order mark, written atomically.
bool writeTextFileAtomically(const QString &path, const QString &text, QString *errorText = nullptr);

// Copies a file only after the first copy is known to be good: used for the
// ".xraw"/".raw"/".bak" companions, written only when the main file succeeded.
bool copyFileAtomically(const QString &from, const QString &to, QString *errorText = nullptr);

} // namespace tallomir
