#pragma once

#include <QColor>
#include <QComboBox>
#include <QPalette>

// A drop-down list of named colours: a custom entry ("Custom..."), the 16 standard colours, four
// extended colours, a none entry, a default entry and the system colours ("3D Light", "Btn Face",
// ...), each shown with a swatch and its name in the interface language (Chinese, or English
// through the widgets' catalogue); code names an entry by its English name, which never changes. System colours stand for a role of
// the widget's palette and are resolved to their current value whenever the colour is read, so
// a job always gets a plain RGB colour. "None" and "Default" read as black.
//
// Picking the custom entry opens a colour dialog; its colour becomes the custom entry's colour,
// and cancelling returns to the previous entry. Change is emitted only when the user picks an
// entry, never when code selects one, so selecting a design default does not count as a change.
class ColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget *parent = nullptr);

    // The selected colour as RGB; black while nothing is selected.
    QColor selectedColor() const;

    // The English name of the selected entry, e.g. "Red" or "3D Light", whatever the language.
    QString selectedName() const;

    // The index of the entry with this English name, -1 when there is none.
    int indexOfName(const QString &name) const;

    // Selects the entry with this name; false (and no change) when there is none.
    bool selectByName(const QString &name);

    // The RGB colour of the entry at index.
    QColor colorAt(int index) const;

signals:
    void Change();

protected:
    void changeEvent(QEvent *event) override;

private:
    enum Kind { Custom, Fixed, System, NoneOrDefault };

    // Adds an entry named name in code and shown as chinese, translated.
    void addNamed(const char *name, const char *chinese, Kind kind);
    void refreshSwatches();
    void onActivated(int index);

    int m_previousIndex = -1;
    QColor m_customColor = Qt::black;
};
