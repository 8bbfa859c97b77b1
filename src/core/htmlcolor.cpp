/*
 * Converts colours to and from six-digit hex text. Calling toRgb first turns a colour of any spec
 * into its RGB channels, so red gives #ff0000.
 */
#include "htmlcolor.h"

QString ColorToHtml(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'));
}

QColor HtmlToColor(const QString &html)
{
    const QString digits = html.startsWith(QLatin1Char('#')) ? html.mid(1) : html;
    if (digits.size() != 6)
        return {};
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Base-16 toInt rejects a pair such as "zz".
        channels[i] = digits.mid(2 * i, 2).toInt(&ok, 16);
        if (!ok)
            return {};
    }
    return QColor(channels[0], channels[1], channels[2]);
}
