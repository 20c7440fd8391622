/*
 * Finds the assets folder from the executable's own path, and returns two build-time macros as
 * QStrings.
 */
#include "entry/assets.h"

#include <QCoreApplication>
#include <QDir>

namespace tvx::entry {

QString assets_dir() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets")); }

QString latest_json_url() { return QStringLiteral(TVX_LATEST_JSON_URL); }

QString public_download_page_url() { return QStringLiteral(TVX_PUBLIC_DOWNLOAD_PAGE_URL); }

}  // namespace tvx::entry
