#include "uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace UiLanguage {
namespace {

int g_active = kChinese;
QList<QPointer<QTranslator>> g_installed;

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
    if (wanted == g_active)
        return;
    removeAll();
    if (wanted == kEnglish) {
        for (const QString &catalogue : englishCatalogues()) {
            auto *translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(catalogue) && QCoreApplication::installTranslator(translator))
                g_installed.append(translator);
            else
                delete translator;
        }
    }
    g_active = wanted;
    // Qt posts the change to every window; deliver it now, so the texts have changed when this
    // returns (a message composed right after the switch already finds the new language).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

int active()
{
    return g_active;
}

} // namespace UiLanguage
