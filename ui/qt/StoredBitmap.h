#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The program's stored pictures are uncompressed 24-bit bitmaps with their rows bottom-up. Qt's
// reader spends some fifty instructions on each of their pixels: for the sky, a sixth of all the
// work before the first frame. Such a file is read here a row at a time instead; any other file,
// or a bitmap in another layout, goes to Qt's reader.
[[nodiscard]] QImage ReadStoredBitmap(const QByteArray& file);

// The picture at `path` (a resource or a file), through ReadStoredBitmap where it applies.
[[nodiscard]] QImage LoadPicture(const QString& path);
