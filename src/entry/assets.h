// The program's own files and the addresses fixed when it is built.
#pragma once

#include <QString>

namespace tvx::entry {

// The folder "assets" beside the executable (fonts, icon, logo). After the application
// object exists; GUI thread.
QString assets_dir();

// The update manifest "latest.json" and the public download page: settings of the build.
QString latest_json_url();
QString public_download_page_url();

}  // namespace tvx::entry
