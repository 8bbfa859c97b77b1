#include "libreofficedocument.h"

#include "libreofficeheadersfooters.h"
#include "libreofficepages.h"
#include "libreofficesearch.h"
#include "libreofficeshapes.h"
#include "libreofficeundo.h"
#include "unoconvert.h"

#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;

namespace {

QString exportFilterFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("docx"))
        return QStringLiteral("MS Word 2007 XML");
    if (suffix == QLatin1String("pdf"))
        return QStringLiteral("writer_pdf_Export");
    if (suffix == QLatin1String("odt"))
        return QStringLiteral("writer8");
    return {};
}

} // namespace

LibreOfficeDocument::LibreOfficeDocument(const uno::Reference<uno::XComponentContext> &context,
                                         const uno::Reference<lang::XComponent> &component, bool visible,
                                         const QString &path)
    : WordDocument(path)
    , m_writer(std::make_shared<WriterDocument>(context, component, visible, path))
{
    addCapability(std::make_unique<LibreOfficePages>(m_writer));
    addCapability(std::make_unique<LibreOfficeSearch>(m_writer));
    addCapability(std::make_unique<LibreOfficeHeadersFooters>(m_writer));
    addCapability(std::make_unique<LibreOfficeShapes>(m_writer));
    addCapability(std::make_unique<LibreOfficeUndo>(m_writer));
}

LibreOfficeDocument::~LibreOfficeDocument()
{
    if (!m_writer->visible)
        close();
}

void LibreOfficeDocument::close()
{
    if (m_closed)
        return;
    m_closed = true;
    try {
        const uno::Reference<util::XModifiable> modifiable(m_writer->model, uno::UNO_QUERY);
        if (modifiable.is())
            modifiable->setModified(false);
        const uno::Reference<util::XCloseable> closeable(m_writer->model, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
    } catch (const uno::Exception &) {
        // The office may be gone already; then there is nothing left to close.
    }
}

void LibreOfficeDocument::saveAs(const QString &path)
{
    const auto cannotSave = [&](const QString &reason) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::WordDocument, path, reason);
    };
    const QString filter = exportFilterFor(path);
    if (filter.isEmpty())
        throw cannotSave(QStringLiteral("unknown file type (use .docx, .odt or .pdf)"));
    const QFileInfo target(path);
    // The office writes a temporary file beside the target, which then replaces the target in
    // one step, so a failed save leaves no half-written file under the final name.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName()
                             + QStringLiteral(".XXXXXX.") + target.suffix());
    if (!temporary.open())
        throw cannotSave(temporary.errorString());
    temporary.close();
    // Only the unique name is wanted: a file the office creates itself gets the usual permissions.
    QFile::remove(temporary.fileName());
    const QString url = QUrl::fromLocalFile(temporary.fileName()).toString(QUrl::FullyEncoded);
    Uno::call(QString(), [&] {
        m_writer->layOut();
        const uno::Reference<frame::XStorable> storable(m_writer->model, uno::UNO_QUERY_THROW);
        std::vector<beans::PropertyValue> arguments = {Uno::property("FilterName", uno::Any(toOUString(filter))),
                                                       Uno::property("Overwrite", uno::Any(true))};
        // The pages as printed: without the blank pages Writer inserts where a section must
        // begin on an odd page, which Word does not have. Said explicitly, as the export's
        // default is a setting of the profile.
        if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
            arguments.push_back(Uno::property(
                "FilterData", uno::Any(Uno::properties({Uno::property("IsSkipEmptyPages", uno::Any(true))}))));
        storable->storeToURL(toOUString(url), uno::Sequence<beans::PropertyValue>(
                                                  arguments.data(), static_cast<sal_Int32>(arguments.size())));
    }, JobError::Kind::CannotWrite, path);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        throw cannotSave(QStringLiteral("cannot replace the file"));
    temporary.setAutoRemove(false);
}

} // namespace Word
