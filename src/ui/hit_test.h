#pragma once

namespace tvx::ui {}  // namespace tvx::ui
