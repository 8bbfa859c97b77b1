#include "uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace UiLanguage {
namespace {

int g_active = kChinese;
// Nothing is installed before the first activation; Chinese then still needs Qt's own catalogue.
bool g_activated = false;
QList<QPointer<QTranslator>> g_installed;

void install(const QString &catalogue, const QString &folder = {})
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(catalogue, folder) && QCoreApplication::installTranslator(translator))
        g_installed.append(translator);
    else
        delete translator;
}

void removeAll()
{
    for (const QPointer<QTranslator> &translator : std::as_const(g_installed)) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    g_installed.clear();
}

} // namespace

QStringList englishCatalogues()
{
    const QDir folder(QStringLiteral(":/i18n"));
    QStringList catalogues;
    for (const QString &name : folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name))
        catalogues.append(folder.filePath(name));
    return catalogues;
}

void activate(int language)
{
    const int wanted = language == kEnglish ? kEnglish : kChinese;
    if (g_activated && wanted == g_active)
        return;
    removeAll();
    if (wanted == kEnglish) {
        for (const QString &catalogue : englishCatalogues())
            install(catalogue);
    } else {
        // Our texts are Chinese already; Qt's own (file dialogs, standard buttons) are English
        // until its catalogue is installed.
        install(QtChineseCatalogue());
    }
    g_active = wanted;
    g_activated = true;
    // Qt posts the change to every window; deliver it now, so the texts have changed when this
    // returns (a message composed right after the switch already finds the new language).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString QtChineseCatalogue()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_zh_CN.qm"));
}

int active()
{
    return g_active;
}

} // namespace UiLanguage
