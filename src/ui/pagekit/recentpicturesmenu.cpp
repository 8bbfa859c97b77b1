/*
 * Builds and shows the popup of recently used pictures. popUpFor rebuilds the menu through
 * CheckAndAddItems from the keys of the settings section, keeping only files that exist and have
 * an accepted extension, and stamps each action with the button's Tag. A triggered action goes to
 * MenuItemClick, which calls the callback registered for that Tag with setTarget.
 * RememberRecentPicture writes a path into the settings and reports a failed write as an error
 * notice.
 */
#include "recentpicturesmenu.h"

#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "widgets/glyphbutton.h"

#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>

namespace {
// Only the last menuLength keys of the section are considered, and the filtering comes after that
// cut, so the menu can hold fewer than 20 entries.
constexpr int menuLength = 20;

// "png;jpg bmp" -> {"png", "jpg", "bmp"}; a quoted part stays one entry.
QStringList acceptedExtensions(const QString &filterExtensions)
{
    QString list = filterExtensions;
    list.replace(QLatin1Char(';'), QLatin1Char(','));
    // Each match is either a quoted run (group 1) or a run of characters that are neither comma
    // nor whitespace (group 2); for example "a b",png yields "a b" and "png".
    static const QRegularExpression item(QStringLiteral("\"([^\"]*)\"|([^,\\s]+)"));
    QStringList accepted;
    for (auto it = item.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // An unmatched group captures a null string, so isNull rather than isEmpty tells which
        // alternative matched.
        const QString text = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
        accepted.append(text.toLower());
    }
    return accepted;
}
} // namespace

RecentPicturesMenu::RecentPicturesMenu(IniFile &settings, QWidget *owner)
    : QObject(owner)
    , m_settings(settings)
    , m_menu(new QMenu(owner))
{
    m_menu->setObjectName(QStringLiteral("PopupMenu2"));
    connect(m_menu, &QMenu::triggered, this, &RecentPicturesMenu::MenuItemClick);
}

void RecentPicturesMenu::setTarget(int tag, std::function<void(const QString &)> fill)
{
    m_targets.insert(tag, std::move(fill));
}

void RecentPicturesMenu::CheckAndAddItems(GlyphButton *button, const QString &filterExtensions)
{
    m_menu->clear();
    const QStringList accepted = acceptedExtensions(filterExtensions);
    const QList<IniFile::Entry> lines = m_settings.readSection(QStringLiteral("img"));
    // With 25 keys the loop starts at index 5; with 8 keys qMax keeps the start at 0.
    for (qsizetype i = qMax<qsizetype>(0, lines.size() - menuLength); i < lines.size(); ++i) {
        const QString &path = lines.at(i).key;
        const QFileInfo file(path);
        if (!file.isFile())
            continue;
        if (!accepted.contains(file.suffix().toLower()))
            continue;
        // Paths are shown as they are: '&' must not turn into an accelerator.
        QAction *entry = m_menu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setData(path);
        // MenuItemClick reads this property back to choose the target.
        entry->setProperty("Tag", button->Tag());
    }
}

void RecentPicturesMenu::MenuItemClick(QAction *item)
{
    if (!item)
        return;
    const auto target = m_targets.constFind(item->property("Tag").toInt());
    if (target != m_targets.constEnd() && *target)
        (*target)(item->data().toString());
}

void RecentPicturesMenu::popUpFor(GlyphButton *button, const QString &filterExtensions)
{
    CheckAndAddItems(button, filterExtensions);
    if (!m_menu->isEmpty())
        m_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void RememberRecentPicture(MainWindowServices &services, const QString &picturePath)
{
    try {
        services.settings().writeString(QStringLiteral("IMG"), picturePath, QStringLiteral("#"));
    } catch (const IniFile::WriteError &error) {
        services.notices().ShowError(error.message());
    }
}
