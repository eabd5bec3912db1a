// When rows are stored: the thinning by the storage rate, the next-row time after a late start and after a
// clock reset, and what a write failure leaves behind.
#include "FileTestHost.h"
#include "LiveData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;
using namespace corvane::test;
using VexloDataArchive::RowOutcome;

namespace {

// One control sample at clock reading t (time since the last reset): true when it stored a row.
bool sampleAt(MemoryAppender& out, double t) {
    run().ProcessState.element(PS::SimTime) = t + run().ClockOffset;
    return VexloDataArchive::AppendLiveDataRow(out).outcome == RowOutcome::Written;
}

// The clock readings of the samples, from first to last in steps of T, that stored a row.
std::vector<double> rowsBetween(MemoryAppender& out, double first, double last, double T) {
    std::vector<double> rows;
    for (double t = first; t <= last + 1e-9; t += T)
        if (sampleAt(out, t))
            rows.push_back(t);
    return rows;
}

void startRecording(short rate, double T) {
    shell().LiveDataPath = "/data/run.dat";
    shell().StorageRate = rate;
    shell().NextStoreTime = -1; // as the storage-rate dialog leaves it
    run().ProcessState.element(PS::ProcessKind) = 1;
    run().ProcessState.element(PS::SampleTime) = T;
}

} // namespace

TEST(LiveDataRecording, NothingIsTouchedWhileNotRecording) {
    MemoryAppender out;
    shell().LiveDataPath = "NoneSelected";
    shell().NextStoreTime = -1;
    for (double t : {0.0, 5.0, 1e6})
        EXPECT_FALSE(sampleAt(out, t));
    TestHost host;
    EXPECT_FALSE(FilePreProcessor::WriteHeader(host, out));
    EXPECT_EQ(out.calls, 0);
    EXPECT_EQ(host.saves, 0);
}

TEST(LiveDataRecording, RateNineStoresTheFirstSampleThenEveryNinth) {
    MemoryAppender out;
    startRecording(9, 1.0);
    // First row at the first sample, then once the clock has passed 8, 17, 26, 35.
    EXPECT_EQ(rowsBetween(out, 1, 40, 1), (std::vector<double>{1, 9, 18, 27, 36}));
    EXPECT_EQ(shell().NextStoreTime, 44);
    // Five rows in the file.
    const std::string& file = out.files["/data/run.dat"];
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5);
}

TEST(LiveDataRecording, RowsFollowTheSampleTime) {
    MemoryAppender out;
    startRecording(4, 0.5);
    // Every fourth sample of 0.5: the next-row time moves on by 2 from -1.
    EXPECT_EQ(rowsBetween(out, 0, 6, 0.5), (std::vector<double>{0, 1.5, 3.5, 5.5}));

    startRecording(1, 2.0);
    EXPECT_EQ(rowsBetween(out, 0, 8, 2), (std::vector<double>{0, 2, 4, 6, 8}));
}

TEST(LiveDataRecording, ARowNeedsTheClockStrictlyPastTheNextRowTime) {
    MemoryAppender out;
    startRecording(9, 1.0);
    shell().NextStoreTime = 17;
    EXPECT_FALSE(sampleAt(out, 17));
    EXPECT_TRUE(sampleAt(out, 17.001));
}

TEST(LiveDataRecording, ALateStartWritesNoBurstOfRows) {
    MemoryAppender out;
    startRecording(9, 1.0);
    // Chosen at t = 1000 without a clock reset: the first sample stores a row, then every ninth.
    EXPECT_EQ(rowsBetween(out, 1000, 1030, 1), (std::vector<double>{1000, 1009, 1018, 1027}));
}

TEST(LiveDataRecording, AClockResetStoresTheNextSample) {
    MemoryAppender out;
    startRecording(9, 1.0);
    EXPECT_EQ(rowsBetween(out, 1, 20, 1), (std::vector<double>{1, 9, 18}));
    // The custom process zeroes its displayed clock: readings start again near 0.
    run().ClockOffset = 20;
    VexloDataArchive::ClockReset();
    EXPECT_EQ(rowsBetween(out, 1, 20, 1), (std::vector<double>{1, 9, 18}));
}

TEST(LiveDataRecording, AWriteFailureStopsTheRecordingAndKeepsTheNextRowTime) {
    MemoryAppender out;
    startRecording(9, 1.0);
    EXPECT_TRUE(sampleAt(out, 1));
    out.failWith = "No space left on device";
    run().ProcessState.element(PS::SimTime) = 9;
    const auto r = VexloDataArchive::AppendLiveDataRow(out);
    EXPECT_EQ(r.outcome, RowOutcome::Failed);
    EXPECT_EQ(r.path, "/data/run.dat");
    EXPECT_EQ(r.error, "No space left on device");
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(shell().NextStoreTime, 8);
    // The run goes on: later samples neither write nor fail.
    out.failWith.clear();
    const int calls = out.calls;
    EXPECT_EQ(VexloDataArchive::AppendLiveDataRow(out).outcome, RowOutcome::NotRecording);
    EXPECT_EQ(out.calls, calls);
    EXPECT_EQ(VexloDataArchive::rowFailureMessage(r.path, r.error),
              "Error has Ocurred While Writing to Disk\nFile: /data/run.dat\nWill be closed\n\nError is :No space "
              "left on device");
}

TEST(LiveDataRecording, AHeaderThatCannotBeWrittenStopsTheRecording) {
    MemoryAppender out;
    TestHost host;
    startRecording(9, 1.0);
    out.failWith = "Permission denied";
    EXPECT_EQ(FilePreProcessor::WriteHeader(host, out), std::optional<std::string>("Permission denied"));
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
}
