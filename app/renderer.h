#pragma once
#include <QString>

// Whether this machine's pages draw in software (lorvane::chooseRenderer on
// what the machine says), with the reason for the debug output.
bool softwareRendererChosen(QString *reason = nullptr);

// Makes the renderer's choice and sets up what must precede the application
// object; the choice and its reason go to the debug output. Gives whether the
// pages draw in software, for the engine when it starts.
bool applyRendererChoice();
