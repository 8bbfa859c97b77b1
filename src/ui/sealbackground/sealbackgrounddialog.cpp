/*
 * Lets the user remove the background of a seal picture and save the result as a PNG. The dialog
 * keeps the whole picture plus a copy at most kPreviewSide long. Tolerance and colour choices
 * rebuild the preview from the copy through SealExtraction::ExtractSeal, showOutcome words the
 * result, and save repeats the extraction on the whole picture before writing. Pictures without a
 * real resolution also ask for the seal's width in millimetres.
 */
#include "sealbackgrounddialog.h"

#include "checkerboardview.h"
#include "jobs/joberrortext.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pictureio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The preview works on a copy at most this long on its longer side, so it follows the slider
// at once even for a whole A4 page scanned at 600 dpi; the save works on the whole picture.
constexpr int kPreviewSide = 1200;
// How long the slider rests before the preview is made again.
constexpr int kSettleMs = 60;
constexpr double kMmPerInch = 25.4;
constexpr double kMostWidthMm = 200;

// When the longer side fits, the picture comes back unchanged with scale 1; otherwise it is shrunk
// and the factor is reported. An A4 page at 600 dpi, 4960×7016, gets scale 1200/7016 ≈ 0.171 and a
// copy of about 848×1200.
QImage previewCopy(const QImage &picture, double *scale)
{
    const int longer = std::max(picture.width(), picture.height());
    if (longer <= kPreviewSide) {
        *scale = 1;
        return picture;
    }
    *scale = double(kPreviewSide) / longer;
    return picture.scaled(picture.size() * *scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

SealBackgroundDialog::SealBackgroundDialog(MainWindowServices &services, const QString &picturePath,
                                           const QImage &picture, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_picturePath(picturePath)
    , m_picture(picture)
    , m_needsWidth(SealExtraction::NeedsRealWidth(picture))
    , m_before(new CheckerboardView(this))
    , m_after(new CheckerboardView(this))
    , m_beforeCaption(new QLabel(this))
    , m_afterCaption(new QLabel(this))
    , m_toleranceLabel(new QLabel(this))
    , m_tolerance(new QSlider(Qt::Horizontal, this))
    , m_toleranceValue(new QLabel(this))
    , m_keepRed(new QCheckBox(this))
    , m_widthLabel(new QLabel(this))
    , m_widthMm(new QDoubleSpinBox(this))
    , m_widthHint(new QLabel(this))
    , m_outcome(new QLabel(this))
    , m_target(new QLabel(this))
    , m_save(new QPushButton(this))
    , m_cancel(new QPushButton(this))
    , m_settle(new QTimer(this))
{
    setObjectName(QStringLiteral("sealBackgroundDialog"));
    m_before->setObjectName(QStringLiteral("sealBefore"));
    m_after->setObjectName(QStringLiteral("sealAfter"));
    m_tolerance->setObjectName(QStringLiteral("sealTolerance"));
    m_keepRed->setObjectName(QStringLiteral("sealKeepRed"));
    m_widthMm->setObjectName(QStringLiteral("sealWidthMm"));
    m_outcome->setObjectName(QStringLiteral("sealOutcome"));
    m_target->setObjectName(QStringLiteral("sealTarget"));
    m_save->setObjectName(QStringLiteral("sealSave"));
    m_cancel->setObjectName(QStringLiteral("sealCancel"));

    m_tolerance->setRange(0, SealExtraction::kMaxTolerance);
    m_tolerance->setValue(SealExtraction::kDefaultTolerance);
    // Room for three digits is reserved so the slider does not shift when the number shown gets
    // longer.
    m_toleranceValue->setMinimumWidth(m_toleranceValue->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    // 0 stands for "not given yet": the user is asked, never given a width silently.
    m_widthMm->setRange(0, kMostWidthMm);
    m_widthMm->setDecimals(1);
    m_widthMm->setSingleStep(0.5);
    // The special value text shows a dash in place of 0, the minimum.
    m_widthMm->setSpecialValueText(QStringLiteral("—"));
    m_widthHint->setWordWrap(true);
    m_outcome->setWordWrap(true);
    m_target->setWordWrap(true);
    m_target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_widthLabel, m_widthMm, m_widthHint})
        widget->setVisible(m_needsWidth);
    m_save->setDefault(true);

    auto *views = new QGridLayout;
    views->addWidget(m_beforeCaption, 0, 0);
    views->addWidget(m_afterCaption, 0, 1);
    views->addWidget(m_before, 1, 0);
    views->addWidget(m_after, 1, 1);
    views->setRowStretch(1, 1);

    auto *tolerance = new QHBoxLayout;
    tolerance->addWidget(m_toleranceLabel);
    tolerance->addWidget(m_tolerance, 1);
    tolerance->addWidget(m_toleranceValue);

    auto *width = new QHBoxLayout;
    width->addWidget(m_widthLabel);
    width->addWidget(m_widthMm);
    width->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *column = new QVBoxLayout(this);
    column->addLayout(views, 1);
    column->addLayout(tolerance);
    column->addWidget(m_keepRed);
    column->addLayout(width);
    column->addWidget(m_widthHint);
    column->addWidget(m_outcome);
    column->addWidget(m_target);
    column->addLayout(buttons);
    resize(820, 600);

    // Made once: every preview starts from this copy, never from a previous result.
    m_previewSource = previewCopy(m_picture, &m_previewScale);
    m_before->setPicture(m_previewSource);

    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &SealBackgroundDialog::updatePreview);
    // Slider moves go through the settle timer, so dragging rebuilds the preview once the slider
    // rests, while the number beside it follows every step.
    connect(m_tolerance, &QSlider::valueChanged, this, [this](int value) {
        m_toleranceValue->setNum(value);
        m_settle->start();
    });
    // The check box rebuilds the preview at once; a width change only rewords the outcome line and
    // does not make the preview again.
    connect(m_keepRed, &QCheckBox::toggled, this, &SealBackgroundDialog::updatePreview);
    connect(m_widthMm, &QDoubleSpinBox::valueChanged, this, &SealBackgroundDialog::showOutcome);
    connect(m_save, &QPushButton::clicked, this, &SealBackgroundDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_toleranceValue->setNum(m_tolerance->value());
    updatePreview();
    retranslateUi();
}

QString SealBackgroundDialog::removeBackground(MainWindowServices &services, const QString &picturePath, QWidget *parent)
{
    QImage picture;
    try {
        // A picture that cannot be read is reported here and no dialog opens; the empty return
        // tells the caller nothing was saved.
        picture = PictureIo::readPicture(picturePath, JobError::Subject::Seal);
    } catch (const JobError &error) {
        services.notices().ShowError(JobErrorText(error, services.IsChineseUi()));
        return {};
    }
    SealBackgroundDialog dialog(services, picturePath, picture, parent);
    // The dialog is modal; savedPath stays empty unless save wrote the file, so a cancel returns
    // an empty string.
    dialog.exec();
    return dialog.savedPath();
}

QString SealBackgroundDialog::askToRemoveBackground(MainWindowServices &services, const QString &picturePath, QWidget *parent)
{
    // A No answer returns an empty path without reading the picture.
    if (!services.notices().AskYesNo(tr("这张印章图片没有透明背景，盖上去会遮住下面的内容。是否先去除背景？")))
        return {};
    return removeBackground(services, picturePath, parent);
}

bool SealBackgroundDialog::offeredFor(const QString &picturePath)
{
    try {
        // The offer is made only when the picture's border is not already transparent.
        return !SealExtraction::HasTransparentBorder(PictureIo::readPicture(picturePath, JobError::Subject::Seal));
    } catch (const JobError &) {
        return false; // the job that uses the seal says why it cannot be read
    }
}

QString SealBackgroundDialog::offerText()
{
    return tr("去除背景…");
}

SealExtraction::Options SealBackgroundDialog::options() const
{
    SealExtraction::Options options;
    options.tolerance = m_tolerance->value();
    options.keepColour = m_keepRed->isChecked() ? SealExtraction::KeepColour::Red : SealExtraction::KeepColour::Any;
    // The width goes into the options only for pictures that need it; otherwise the option keeps
    // its default.
    if (m_needsWidth)
        options.widthMm = m_widthMm->value();
    return options;
}

void SealBackgroundDialog::updatePreview()
{
    SealExtraction::Options shown = options();
    // The margin is counted in pixels of the whole picture, so it is scaled to the copy: for
    // example, 20 pixels at scale 0.5 become 10.
    shown.marginPx = int(std::lround(shown.marginPx * m_previewScale));
    m_preview = SealExtraction::ExtractSeal(m_previewSource, shown);
    m_after->setPicture(m_preview.seal);
    showOutcome();
}

// What the save would give: the seal's size in pixels of the whole picture and, where the
// resolution is known, in millimetres; or why there is nothing to save.
void SealBackgroundDialog::showOutcome()
{
    m_save->setEnabled(!m_preview.seal.isNull());
    if (m_preview.seal.isNull()) {
        m_outcome->setText(m_keepRed->isChecked()
                               ? tr("去除背景后没有留下印章：请降低容差，或取消“只保留印章颜色”。")
                               : tr("去除背景后没有留下印章：请降低容差。"));
        return;
    }
    if (m_preview.alreadyTransparent) {
        m_outcome->setText(tr("这张图片的背景已经是透明的，将按原样保存。"));
        return;
    }
    // The ink box is measured on the preview copy; dividing by the scale gives pixels of the whole
    // picture, so 424 at scale 0.171 is about 2480.
    const QSize ink(int(std::lround(m_preview.inkBox.width() / m_previewScale)),
                    int(std::lround(m_preview.inkBox.height() / m_previewScale)));
    QString text = tr("印章 %1 × %2 像素").arg(ink.width()).arg(ink.height());
    double widthMm = 0;
    double heightMm = 0;
    if (m_needsWidth && m_widthMm->value() > 0) {
        widthMm = m_widthMm->value();
        // The height follows from the given width and the ink's proportions: 40 mm for 800×760
        // pixels gives 38.0 mm. The max keeps a zero ink width from dividing by zero.
        heightMm = widthMm * ink.height() / std::max(1, ink.width());
    } else if (!m_needsWidth) {
        // Dots per metre times 0.0254 is dots per inch; pixels over that is inches, times 25.4
        // gives millimetres. For example, 1000 pixels at 600 dpi make about 42.3 mm.
        widthMm = ink.width() / (m_picture.dotsPerMeterX() * 0.0254) * kMmPerInch;
        heightMm = ink.height() / (m_picture.dotsPerMeterY() * 0.0254) * kMmPerInch;
    }
    // While a needed width is still 0, only the pixel size is shown.
    if (widthMm > 0)
        text += tr("，%1 × %2 毫米").arg(widthMm, 0, 'f', 1).arg(heightMm, 0, 'f', 1);
    m_outcome->setText(text);
}

void SealBackgroundDialog::save()
{
    const bool chinese = m_services.IsChineseUi();
    // The width must be given first; the balloon points at the spin box and the save stops.
    if (m_needsWidth && m_widthMm->value() <= 0) {
        m_services.notices().showInputBalloon(m_widthMm, tr("请输入印章的实际宽度（毫米）。"), chinese);
        m_widthMm->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The extraction runs on the whole picture with the same options, and that result can differ
    // from the preview's, so it is checked again.
    const SealExtraction::Result result = SealExtraction::ExtractSeal(m_picture, options());
    QApplication::restoreOverrideCursor();
    if (result.seal.isNull()) {
        m_services.notices().ShowNotice(m_outcome->text());
        return;
    }
    // Chosen now, not when the dialog opened: a file of that name may have appeared since.
    const QString target = SealExtraction::TransparentSealPath(m_picturePath);
    try {
        SealExtraction::WriteSeal(result.seal, target);
    } catch (const JobError &error) {
        m_services.notices().ShowError(JobErrorText(error, chinese));
        return;
    }
    // Set only after the write succeeds; accept then ends exec in removeBackground, which returns
    // this path.
    m_savedPath = target;
    accept();
}

void SealBackgroundDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The outcome line is built with tr, so it is rebuilt in the new language.
        showOutcome();
    }
    QDialog::changeEvent(event);
}

void SealBackgroundDialog::retranslateUi()
{
    setWindowTitle(tr("去除背景") + QStringLiteral(" - ") + QFileInfo(m_picturePath).fileName());
    m_beforeCaption->setText(tr("原图"));
    m_afterCaption->setText(tr("去除背景后"));
    m_toleranceLabel->setText(tr("容差"));
    m_tolerance->setToolTip(tr("越大，越多的阴影和底色被当作纸张去掉"));
    m_keepRed->setText(tr("只保留印章颜色（红色），去掉透出的黑色文字"));
    m_widthLabel->setText(tr("印章实际宽度："));
    m_widthMm->setSuffix(tr(" 毫米"));
    m_widthHint->setText(tr("这张图片没有记录真实的分辨率（手机照片通常如此），请输入印章的实际宽度，以便按毫米盖章。"
                            "常见的圆形公章宽 38–42 毫米。"));
    // The target shown is worked out afresh at each retranslation, and save works it out again
    // when writing.
    m_target->setText(tr("保存为：%1").arg(QDir::toNativeSeparators(SealExtraction::TransparentSealPath(m_picturePath))));
    m_save->setText(tr("另存为PNG"));
    m_cancel->setText(tr("取消"));
}
