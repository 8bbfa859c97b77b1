/*
 * Tests JobErrorFrom, which turns an exception_ptr caught from one file's step into a JobError.
 * Each row gives what was thrown, plus the subject and path of the step's file. The test then
 * checks the result's kind, subject, path and message. A thrown JobError passes through with its
 * own fields, and anything else becomes Kind::Other with the step's subject and path.
 */
#include "joberror.h"

#include <QTest>

#include <exception>
#include <stdexcept>

// What a folder job makes of whatever one file's step threw: the failure listed for that file.

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Thrown by no library we use, as a stand-in for a third-party type outside std::exception.
struct ForeignFailure
{
};

} // namespace

class TestJobError : public QObject
{
    Q_OBJECT

private slots:
    void errorFromThrown_data()
    {
        // Q_DECLARE_METATYPE above lets exception pointers go into the data table.
        QTest::addColumn<std::exception_ptr>("thrown");
        QTest::addColumn<JobError::Subject>("subject"); // the step's file, for anything not a JobError
        QTest::addColumn<QString>("path");
        QTest::addColumn<JobError::Kind>("expectedKind");
        QTest::addColumn<JobError::Subject>("expectedSubject");
        QTest::addColumn<QString>("expectedPath");
        QTest::addColumn<QString>("message");

        const QString pdf = QStringLiteral("/tender/技术标.pdf");
        const QString seal = QStringLiteral("/tender/seal.png");
        // The JobError's own subject and path win over the Pdf subject and path passed in. Its
        // message is built from its kind, its subject, its path and the detail text.
        QTest::newRow("job error kept as it is")
            << std::make_exception_ptr(JobError(JobError::Kind::CannotOpen, JobError::Subject::Seal, seal, QStringLiteral("denied")))
            << JobError::Subject::Pdf << pdf << JobError::Kind::CannotOpen << JobError::Subject::Seal << seal
            << QStringLiteral("Cannot open the seal picture %1: denied").arg(seal);
        QTest::newRow("standard exception")
            << std::make_exception_ptr(std::runtime_error("disk quota exceeded")) << JobError::Subject::Pdf << pdf
            << JobError::Kind::Other << JobError::Subject::Pdf << pdf << QStringLiteral("disk quota exceeded");
        QTest::newRow("foreign exception type")
            << std::make_exception_ptr(ForeignFailure()) << JobError::Subject::Pdf << pdf << JobError::Kind::Other
            << JobError::Subject::Pdf << pdf << QStringLiteral("unknown error");
        QTest::newRow("not an exception at all")
            << std::make_exception_ptr(42) << JobError::Subject::Picture << pdf << JobError::Kind::Other
            << JobError::Subject::Picture << pdf << QStringLiteral("unknown error");
    }

    void errorFromThrown()
    {
        QFETCH(std::exception_ptr, thrown);
        QFETCH(JobError::Subject, subject);
        QFETCH(QString, path);
        QFETCH(JobError::Kind, expectedKind);
        QFETCH(JobError::Subject, expectedSubject);
        QFETCH(QString, expectedPath);
        QFETCH(QString, message);
        const JobError error = JobErrorFrom(thrown, subject, path);
        QCOMPARE(error.kind(), expectedKind);
        QCOMPARE(error.subject(), expectedSubject);
        QCOMPARE(error.path(), expectedPath);
        QCOMPARE(error.message(), message);
    }
};

QTEST_GUILESS_MAIN(TestJobError)
#include "tst_joberror.moc"
