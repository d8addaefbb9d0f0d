#pragma once

// Makes the client's desktop entries at start-up (on the desktop and in the
// applications menu), once, with a copy of the client's icon that they name by
// path. A failure is written to the debug output and the client goes on.
void installDesktopEntries();
