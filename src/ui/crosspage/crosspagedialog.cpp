/*
 * Builds the cross-page seal dialog. showSettings moves a CrossPageSettings into the widgets, and
 * settings() reads one back out. accept refuses to close while List is chosen with a page list
 * CrossPagePlan::parsePageList cannot read. Combo-box indexes are cast straight to the
 * CrossPagePages and CrossPageEdge values, so item order corresponds to enum order. The at-percent
 * spin box and its default check box together hold one optional value.
 */
#include "crosspagedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMostPages = 99999;

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

CrossPageDialog::CrossPageDialog(const CrossPageSettings &settings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("crossPageDialog"));
    setWindowTitle(tr("骑缝章设置"));
    // Wide enough for the note to wrap between its sentences rather than inside them.
    setMinimumWidth(520);

    pagesList = named(new QComboBox(this), "crossPagePages");
    // The index is cast to and from CrossPagePages, so these items must stay in the enum's order.
    pagesList->addItems({tr("全部页面"), tr("奇数页"), tr("偶数页"), tr("指定页面")});
    pageListEdit = named(new QLineEdit(this), "crossPagePageList");
    pageListEdit->setPlaceholderText(tr("如 1-3,7,10-"));
    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pagesList);
    pagesRow->addWidget(pageListEdit, 1);

    skipEdit = named(new QSpinBox(this), "crossPageSkip");
    skipEdit->setRange(0, kMostPages);
    skipEdit->setSuffix(tr(" 页"));

    edgeList = named(new QComboBox(this), "crossPageEdge");
    // The order corresponds to CrossPageEdge, as with the pages list.
    edgeList->addItems({tr("右边"), tr("左边"), tr("上边"), tr("下边")});

    atDefaultBox = named(new QCheckBox(tr("默认"), this), "crossPageAtDefault");
    atEdit = named(new QSpinBox(this), "crossPageAt");
    atEdit->setRange(0, 100);
    atEdit->setSuffix(QStringLiteral(" %"));
    auto *atRow = new QHBoxLayout;
    atRow->addWidget(atDefaultBox);
    atRow->addWidget(atEdit, 1);

    maxEdit = named(new QSpinBox(this), "crossPageMax");
    maxEdit->setRange(0, kMostPages);
    // At 0 the special text shows instead of a number, and 0 is the value that keeps the default
    // grouping.
    maxEdit->setSpecialValueText(tr("默认（每 6 页一个）"));
    maxEdit->setSuffix(tr(" 页"));

    minEdit = named(new QDoubleSpinBox(this), "crossPageMinMm");
    minEdit->setRange(0, 1000);
    minEdit->setDecimals(1);
    // Zero shows as no limit.
    minEdit->setSpecialValueText(tr("不限"));
    minEdit->setSuffix(QStringLiteral(" mm"));

    auto *form = new QFormLayout;
    form->addRow(tr("盖骑缝章的页面"), pagesRow);
    form->addRow(tr("跳过前面"), skipEdit);
    form->addRow(tr("骑缝边"), edgeList);
    form->addRow(tr("沿边位置"), atRow);
    form->addRow(tr("每个印章最多分"), maxEdit);
    form->addRow(tr("每条最窄"), minEdit);

    auto *note = new QLabel(tr("沿边位置：0 % 为上端或左端，100 % 为另一端；默认为左右边从中线向下、上下边居中。\n"
                               "叠放纸张时第一页在上（偶数页为双面打印的背面，翻过来后最后一页在上），"
                               "在骑缝边错开，印章正向拼合。"),
                            this);
    note->setWordWrap(true);
    problemLabel = named(new QLabel(this), "crossPageProblem");
    problemLabel->setStyleSheet(QStringLiteral("color: red"));
    problemLabel->setVisible(false);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = named(buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole), "crossPageOk");
    named(buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole), "crossPageCancel");
    QPushButton *reset = named(buttons->addButton(tr("恢复默认"), QDialogButtonBox::ResetRole), "crossPageReset");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CrossPageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CrossPageDialog::reject);
    // Reset only refills the widgets. Nothing is kept unless the dialog is then accepted.
    connect(reset, &QPushButton::clicked, this, [this] { showSettings(CrossPageSettings{}); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(problemLabel);
    layout->addWidget(buttons);

    // The page list is editable only while List is chosen, so it follows every change of choice.
    connect(pagesList, &QComboBox::currentIndexChanged, this, &CrossPageDialog::updateEnabled);
    // Choosing a place turns the default off, as the "默认" switches of the pages do.
    connect(atEdit, &QSpinBox::valueChanged, this, [this] { atDefaultBox->setChecked(false); });
    // Called after the connections so that the at-percent signal is already wired when the widgets
    // are filled.
    showSettings(settings);
}

void CrossPageDialog::showSettings(const CrossPageSettings &settings)
{
    pagesList->setCurrentIndex(static_cast<int>(settings.pages));
    pageListEdit->setText(settings.pageList);
    skipEdit->setValue(settings.skip);
    edgeList->setCurrentIndex(static_cast<int>(settings.edge));
    // The value is set before the check box, because setting it can emit valueChanged, which
    // clears the box. The double is rounded to the spin box's whole percent, and 50 is shown when
    // no place is set.
    atEdit->setValue(qRound(settings.atPercent.value_or(50)));
    atDefaultBox->setChecked(!settings.atPercent);
    maxEdit->setValue(settings.maxStrips);
    minEdit->setValue(settings.minStripMm);
    // Clears an error shown before, for example when Reset follows a refused OK.
    problemLabel->setVisible(false);
    updateEnabled();
}

void CrossPageDialog::updateEnabled()
{
    pageListEdit->setEnabled(pagesList->currentIndex() == static_cast<int>(CrossPagePages::List));
}

CrossPageSettings CrossPageDialog::settings() const
{
    CrossPageSettings settings;
    settings.pages = static_cast<CrossPagePages>(pagesList->currentIndex());
    // The list is kept only for List mode; other modes return an empty pageList. It is trimmed of
    // surrounding spaces.
    if (settings.pages == CrossPagePages::List)
        settings.pageList = pageListEdit->text().trimmed();
    settings.skip = skipEdit->value();
    settings.edge = static_cast<CrossPageEdge>(edgeList->currentIndex());
    // A checked default box leaves atPercent empty, so the default place applies.
    if (!atDefaultBox->isChecked())
        settings.atPercent = atEdit->value();
    settings.maxStrips = maxEdit->value();
    settings.minStripMm = minEdit->value();
    return settings;
}

void CrossPageDialog::accept()
{
    // Only an unreadable list in List mode blocks acceptance. Returning without QDialog::accept
    // keeps the dialog open, with the message shown and focus in the list.
    if (pagesList->currentIndex() == static_cast<int>(CrossPagePages::List)
        && !CrossPagePlan::parsePageList(pageListEdit->text(), 1)) {
        problemLabel->setText(tr("请输入页码列表，如 1-3,7,10-。"));
        problemLabel->setVisible(true);
        pageListEdit->setFocus();
        return;
    }
    QDialog::accept();
}
