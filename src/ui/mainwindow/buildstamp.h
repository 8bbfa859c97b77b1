#pragma once

#include <QString>

// The build stamp of the version label: the executable's last-modification time in local time as
// "yyyyMMddHHmm" (12 digits), or "无法获取文件修改时间。" when the file cannot be found. Without a
// path, the running executable is meant.
QString GetBuildStamp(const QString &executablePath = QString());
