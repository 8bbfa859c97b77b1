#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// Turning a scan or a photo of a seal stamped on paper into a seal picture every job can use:
// the paper made transparent, the ink kept in its colour, the margins trimmed and the
// resolution right, so that millimetre sizes and cross-page strips come out as the user expects.
// Most offices have no transparent PNG of their seal, only a JPG of it on white, grey or
// yellowish paper; drawn as it is, that picture covers the page with an opaque box.
namespace SealExtraction {

// The tolerance that removes the paper, its noise and soft shadows of scans and phone photos
// while every stroke of the ink stays opaque (see the extraction tests' fixtures).
constexpr int kDefaultTolerance = 55;
constexpr int kMaxTolerance = 100;

// Room left around the ink, so its soft rim is not cut.
constexpr int kDefaultMarginPx = 4;

// Which ink stays.
enum class KeepColour {
    Any, // everything that differs from the paper: the seal, and text or signatures showing through
    Red, // only red ink, within kRedHueToleranceDeg of pure red; black text and grey shadows go
};

// How far from pure red (in hue degrees, measured against the paper's own colour) ink still
// counts as seal ink: vermilion and crimson seal pastes both lie within it.
constexpr double kRedHueToleranceDeg = 30.0;

struct Options
{
    int tolerance = kDefaultTolerance; // 0 (only the paper's own colour goes) to 100
    KeepColour keepColour = KeepColour::Any;
    int marginPx = kDefaultMarginPx; // 0 or more
    // Above 0: the seal's real width in millimetres; the output then records the resolution
    // that makes the kept ink this wide, in both directions. 0 keeps the picture's resolution.
    double widthMm = 0;
};

struct Result
{
    // 32-bit ARGB with straight alpha, trimmed to the ink plus the margin, carrying the
    // resolution; null when no ink is left (a tolerance too high, or no ink of the kept colour).
    QImage seal;
    QRect inkBox;    // where the kept ink lies in the source picture; empty when none is left
    QColor paper;    // the paper colour the background was measured from
    bool alreadyTransparent = false; // the picture was already cut out and is returned as it is
};

// Whether the picture is already cut out: at least one in ten of its border pixels (the
// outermost row or column on each side) is mostly transparent (alpha below 128). A picture
// without an alpha channel, or whose border is opaque but for a few pixels (a screenshot's
// rounded corners), is not: that is the picture a window offers to remove the background of.
bool HasTransparentBorder(const QImage &picture);

// Whether the picture records a resolution that measures something: above 0 in both
// directions and neither 72 nor 96 dpi, the values cameras, phones and screens write when they
// know nothing of the paper.
bool HasRealResolution(const QImage &picture);

// Whether extraction needs the seal's real width from the user (Options::widthMm) to give the
// output a resolution: the picture is not cut out yet and records no real resolution.
bool NeedsRealWidth(const QImage &picture);

// The seal extracted from a picture as it is shown (PictureIo::readPicture). The paper colour is
// the per-channel median of a frame along the picture's border, so grey or yellowish paper, a
// shadow on one side and text running off the edge do not mislead it. Every pixel is measured
// against the paper as the share of light it absorbs: neutral darkening (shadow, black text) and
// colour (ink) both count, and the tolerance sets how much of either is still paper. Alpha rises
// smoothly over a band above that threshold, so the rim is soft, and the rim's colour is the
// ink's without the paper mixed into it. A picture that HasTransparentBorder is returned as it
// is (alreadyTransparent). Never throws; the source is not changed.
Result ExtractSeal(const QImage &picture, const Options &options);

// Writes the seal as PNG whole or not at all: an earlier file of that name stays as it was when
// the write fails. Throws JobError CannotWrite with the reason.
void WriteSeal(const QImage &seal, const QString &path);

// Where a window saves the seal extracted from picturePath: beside it, named
// "<name>_透明.png"; when a file of that name is there, the first free "<name>_透明_2.png",
// "<name>_透明_3.png", ..., so nothing is ever overwritten.
QString TransparentSealPath(const QString &picturePath);

} // namespace SealExtraction
