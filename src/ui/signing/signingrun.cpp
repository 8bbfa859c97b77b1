/*
 * Runs SignPdf through the job run's work call and turns any std::exception into error text. It
 * wipes the password and ends the run before returning either outcome.
 */
#include "signingrun.h"

#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "signpdfjob.h"

SigningOutcome RunSigning(JobRun &run, SignPdfOptions &options, MainWindowServices &services)
{
    SigningOutcome outcome;
    run.showBusy();
    try {
        outcome.outputPath = run.work([&] { return SignPdf(options, run.progress()).outputPath; });
    } catch (const std::exception &failure) {
        outcome.error = JobErrorText(failure, services.IsChineseUi());
    }
    options.password.fill('\0');
    run.end();
    return outcome;
}
