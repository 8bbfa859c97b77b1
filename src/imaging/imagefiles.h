#pragma once

#include "folderlisting.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Which files the picture jobs process, and the names of their outputs.

// Whether a file name has an extension that the folder and .docx jobs process: .jpg, .jpeg or
// .png in any letter case.
bool IsProcessedImageName(const QString &fileName);

// The files (not folders) at the top level of a folder with a processed extension, in name
// order; hidden files and names that are not valid UTF-8 included (see ListFolderFiles). A
// missing or unreadable folder gives none.
QList<FolderFile> ListImageFiles(const QString &FolderName);

// How many files ListImageFiles gives.
int CountImageFiles(const QString &FolderName);

// Word mode: output folder + document name without extension + "[水印]_" (Chinese defaults)
// or "[watermark]_" + "yyyyMMdd_HHmmss" + ".docx", for example tender[watermark]_20241111_173530.docx.
QString DocxOutputName(const QString &outputFolder, const QString &docxPath, bool chineseDefaults,
                       const QDateTime &when);

// Folder mode: the picture's file name, unchanged, in the target folder.
QString FolderOutputName(const QString &targetFolder, const QString &picturePath);

// Picture mode: beside the source, name without extension + "_" + "yyyyMMddHHmmss" + the
// source's extension, for example photo_20241111173530.jpg.
QString PictureOutputName(const QString &picturePath, const QDateTime &when);
