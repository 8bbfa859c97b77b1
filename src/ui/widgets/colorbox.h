#pragma once

#include <QColor>
#include <QComboBox>
#include <QPalette>

// A drop-down list of named colours: a custom entry ("Custom..."), the 16 standard colours, four
// extended colours, a none entry, a default entry and the system colours ("3D Light", "Btn Face",
// ...), each shown with a swatch and a readable English name. System colours stand for a role of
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

    // The readable name of the selected entry, e.g. "Red" or "3D Light".
    QString selectedName() const;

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

    void addFixed(const QString &name, const QColor &color);
    void addSystem(const QString &name, QPalette::ColorRole role);
    void refreshSwatches();
    void onActivated(int index);

    int m_previousIndex = -1;
    QColor m_customColor = Qt::black;
};
