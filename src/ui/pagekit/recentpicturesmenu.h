#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class GlyphButton;
class IniFile;
class MainWindowServices;
class QAction;
class QMenu;
class QWidget;

// The popup menu of recently used seal and signature pictures ("PopupMenu2"), offered on a right
// click of a picture chooser. It lists at most the last 20 keys of the settings file's section
// IMG whose file still exists and whose extension the button accepts, in file order, and is
// rebuilt on every right click. Each entry carries its button's Tag; picking an entry hands the
// path to whatever fills that Tag's picture:
//
//   Tag 1  scGPGlyphButton14, Word pictures page, seal sheet  -> scEdit8
//   Tag 2  scGPGlyphButton16, Word batch page                 -> scEdit2
//   Tag 3  scGPGlyphButton19, PDF page, seal sheet            -> scEdit12
//   Tag 4  scGPGlyphButton19 of the flexible-stamping window  -> that window's seal picture
//
// Every window that has picture choosers owns one menu and registers what its Tags fill; an
// entry whose Tag has nothing registered does nothing.
// Records a seal or signature picture that a job used as the newest entry of the section IMG. A
// settings file that cannot be written is shown as an error; it never ends the job.
void RememberRecentPicture(MainWindowServices &services, const QString &picturePath);

class RecentPicturesMenu : public QObject
{
    Q_OBJECT

public:
    enum Tag { WordPicturesSeal = 1, WordBatchPicture = 2, PdfSeal = 3, FlexibleStampingSeal = 4 };

    RecentPicturesMenu(IniFile &settings, QWidget *owner);

    // What an entry with this Tag does with its path.
    void setTarget(int tag, std::function<void(const QString &path)> fill);

    // Rebuilds the menu for the button: filterExtensions lists the accepted extensions without
    // points, separated by ';', ',' or blanks ("png", "png;jpg;bmp"), compared in lower case.
    void CheckAndAddItems(GlyphButton *button, const QString &filterExtensions);

    // The click of an entry: fills the target of the entry's Tag with the entry's path.
    void MenuItemClick(QAction *item);

    // Rebuilds the menu and shows it below the button's lower-left corner; an empty menu is not
    // shown. This is what a right click on a picture chooser does.
    void popUpFor(GlyphButton *button, const QString &filterExtensions);

    QMenu *PopupMenu2() const { return m_menu; }

private:
    IniFile &m_settings;
    QMenu *m_menu;
    QHash<int, std::function<void(const QString &)>> m_targets;
};
