#pragma once

#include <QString>

class JobRun;
class MainWindowServices;
struct SignPdfOptions;

// What a signing run from a window came to: the signed file, or the error worded in the
// interface language of the moment the run ended.
struct SigningOutcome
{
    QString outputPath;
    QString error;
};

// Signs on the run's worker thread with the busy indicator shown, wipes the options' password
// whatever the outcome, and ends the run, so the outcome is told on a window at rest.
SigningOutcome RunSigning(JobRun &run, SignPdfOptions &options, MainWindowServices &services);
