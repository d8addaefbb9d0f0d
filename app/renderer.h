#pragma once

// Chooses the renderer for this machine (lorvane::chooseRenderer) and sets it
// up; call before the application object exists. The choice and its reason go
// to the debug output.
void applyRendererChoice();
