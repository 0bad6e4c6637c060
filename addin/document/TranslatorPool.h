#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "addin/document/TranslationRequests.h"

class ITranslate;
struct TransParam;

namespace quillora::addin {

// Translators of their own, each asked on a thread of its own, so that several requests to the
// service are in flight at once while the UI thread goes on. Only requests cross over: the
// document is never touched here.
class CTranslatorPool {
public:
    // `workers` online translators sharing the run's setting, which outlives the pool.
    CTranslatorPool(int workers, TransParam& param);
    // Requests not yet sent are dropped, those in flight are waited for; every answer not taken
    // is discarded.
    ~CTranslatorPool();
    CTranslatorPool(const CTranslatorPool&) = delete;
    CTranslatorPool& operator=(const CTranslatorPool&) = delete;

    // The answer for text, once a free translator has asked for it.
    std::shared_future<TranslatorAnswer> Submit(std::u16string text);

private:
    struct Job {
        std::u16string m_text;
        std::promise<TranslatorAnswer> m_answer;
    };

    void Work(ITranslate& translator);

    std::vector<ITranslate*> m_translators;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
};

}  // namespace quillora::addin
