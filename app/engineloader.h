#pragma once
#include <QPluginLoader>

class EngineModule;

// Finds the web engine's module where the install puts it beside the program,
// checks that it is this client's own (its interface and its version) and loads
// it. The module stays loaded for the rest of the run.
class EngineLoader
{
public:
    EngineLoader();

    // The module, or none with the reason why.
    EngineModule *load(QString *reason);

private:
    const QString m_path;
    QPluginLoader m_loader;
};
