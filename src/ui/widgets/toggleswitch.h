#pragma once

#include <QAbstractButton>

// An on/off switch drawn as a rounded track with a sliding knob. It is a checkable button, so
// isChecked() is its state and setChecked() changes it; every change of state, by the user or by
// code, is announced by ChangeState.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void ChangeState(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hot = false;
};
