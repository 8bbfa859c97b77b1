#pragma once

// Conversions between Qt and UNO values and the one way the backend turns UNO exceptions into
// JobError. Backend-only: includes UNO headers.

#include "joberror.h"
#include "officewatchdog.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <QString>

#include <initializer_list>

namespace Word::Uno {

namespace css = com::sun::star;

inline rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

inline QString toQString(const rtl::OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

inline css::beans::PropertyValue property(const char *name, const css::uno::Any &value)
{
    css::beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

inline css::uno::Sequence<css::beans::PropertyValue>
properties(std::initializer_list<css::beans::PropertyValue> values)
{
    return css::uno::Sequence<css::beans::PropertyValue>(values.begin(),
                                                         static_cast<sal_Int32>(values.size()));
}

// Points to the office's unit, 1/100 mm, and back.
inline sal_Int32 toHundredthMm(double points)
{
    return static_cast<sal_Int32>(points * 2540.0 / 72.0 + (points < 0 ? -0.5 : 0.5));
}

inline double toPoints(sal_Int32 hundredthMm)
{
    return hundredthMm * 72.0 / 2540.0;
}

// Runs one step against the office; any UNO exception becomes a JobError about path: of the
// given kind with the office's reason as detail, or for kind Other with "<what>: <reason>". A
// bridge that went away is OfficeGone (the office ended or crashed) or OfficeNotResponding (the
// watchdog ended it), without the bridge's words.
template <typename Step>
auto call(const QString &what, Step &&step, JobError::Kind kind = JobError::Kind::Other,
          const QString &path = {}, JobError::Subject subject = JobError::Subject::WordDocument)
    -> decltype(step())
{
    const auto failed = [&](const QString &reason) {
        return JobError(kind, subject, path, kind == JobError::Kind::Other ? what + QStringLiteral(": ") + reason : reason);
    };
    const auto gone = [&] {
        return JobError(OfficeStoppedResponding() ? JobError::Kind::OfficeNotResponding : JobError::Kind::OfficeGone,
                        subject, path);
    };
    try {
        return step();
    } catch (const css::lang::DisposedException &) {
        throw gone();
    } catch (const css::uno::RuntimeException &error) {
        const QString reason = toQString(error.Message);
        if (reason.contains(QLatin1String("bridge"), Qt::CaseInsensitive))
            throw gone();
        throw failed(reason);
    } catch (const css::uno::Exception &error) {
        const QString reason = toQString(error.Message);
        throw failed(reason.isEmpty() ? QStringLiteral("the word processor refused it") : reason);
    }
}

} // namespace Word::Uno
