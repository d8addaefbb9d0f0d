/*
 * Computes the module's path once, from the program's folder. load then checks in order that the
 * file exists, that its metadata names the client's interface, and that the version matches. Only
 * after that does it create the instance. Each failed check fills in the reason and returns null.
 */
#include "app/engineloader.h"

#include "engine/enginemodule.h"
#include "installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

EngineLoader::EngineLoader()
    : m_path(QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                             + QLatin1String(lorvane::installation::EngineModuleFromBinDir)))
{
}

EngineModule *EngineLoader::load(QString *reason)
{
    // The reason is written only on failure; on success the caller's string is left as it was.
    if (!QFileInfo::exists(m_path)) {
        *reason = QStringLiteral(u"找不到 ") + m_path;
        return nullptr;
    }
    m_loader.setFileName(m_path);
    // Read from the file before anything of it runs.
    const QJsonObject metaData = m_loader.metaData();
    // The IID comes from the metadata only, so a file of the wrong kind is turned away before any
    // of its code runs.
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(LORVANE_ENGINE_MODULE_IID)) {
        *reason = m_path + QStringLiteral(u" 不是客户端的网页组件");
        // The loader's own error, such as a file that is no plugin at all, is added only when it
        // gives one.
        if (!m_loader.errorString().isEmpty())
            *reason += QStringLiteral(u"：") + m_loader.errorString();
        return nullptr;
    }
    const QString version = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("version")).toString();
    if (version != QLatin1String(lorvane::installation::Version)) {
        *reason = QStringLiteral(u"%1 的版本是 %2，客户端的版本是 %3")
                      .arg(m_path, version, QLatin1String(lorvane::installation::Version));
        return nullptr;
    }
    auto *module = qobject_cast<EngineModule *>(m_loader.instance());
    // Null when the instance cannot be created or is not an EngineModule.
    if (!module)
        *reason = m_path + QStringLiteral(u"：") + m_loader.errorString();
    return module;
}
