/*
 * Keeps at most one Qt translator installed in the application, replacing it whenever a language
 * is chosen.
 */
#include "platform/gui/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

std::unique_ptr<QTranslator> gToolkitTranslator;

void dropTranslator()
{
    if (!gToolkitTranslator) return;
    QCoreApplication::removeTranslator(gToolkitTranslator.get());
    gToolkitTranslator.reset();
}

} // namespace

bool useToolkitLanguage(std::string_view code)
{
    // The old translator goes first, so a failed load leaves none installed.
    dropTranslator();
    if (code.empty()) return true;
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + QString::fromUtf8(code.data(), static_cast<int>(code.size()));
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator takes no ownership, so the translator is kept here until dropTranslator.
    gToolkitTranslator = std::move(translator);
    return true;
}

void resetToolkitLanguageRecords() { dropTranslator(); }

} // namespace platform
