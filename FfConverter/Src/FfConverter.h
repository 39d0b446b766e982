#pragma once

#include "I_FfConverter.h"

class FfConverter : public I_FfConverter
{
public:
    FfConverter();
    ~FfConverter() override;

    bool InitInstance() override;
    int test() override;

    bool Init(const CI_Context* context) override;
    bool AddTask(const COOutput* output, CIInput* input) override;
    bool AddMergeTask(const COOutput* output, int count, CIInput* inputs) override;
    bool Start() override;
    bool Stop() override;
    int GetProgress(double* seconds, int* taskIndex) override;
    bool Pause() override;
    bool Continue() override;
    bool TogglePreview() override;
    void TaskResults(int count, int* results) override;
    bool GetFileInfo(const char* path, AVFileMediaInfo* info) override;
    void UseUTF8FilePath(bool on) override;
    void SetTaskConverter(I_TaskConverter* runner) override;
};
