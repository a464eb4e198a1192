// Content registration of the UI toolkit: every UI component under its class name, the
// animator controller asset type, and content/animators/ as the folder of controllers
// ("animators/popup"). Called once at start-up with the other registrations.
#pragma once

namespace platform {

void RegisterUiTypes();

} // namespace platform
