/*
 * A fixed set of online translators, each with its own worker thread, share one job queue. Submit
 * appends a job and wakes one worker, which asks its translator outside the lock and fulfils the
 * promise. The destructor stops the workers before detaching the setting and deleting the
 * translators.
 */
#include "addin/document/TranslatorPool.h"

#include "quillora/Translate.h"

namespace quillora::addin {

namespace {

constexpr int kOnlineTranslator = 1;

}  // namespace

CTranslatorPool::CTranslatorPool(int workers, TransParam& param) {
    for (int i = 0; i < workers; ++i) {
        ITranslate* translator = Trans_CreateTranslate(kOnlineTranslator);
        translator->SetParam(&param);
        m_translators.push_back(translator);
    }
    for (ITranslate* translator : m_translators) {
        m_threads.emplace_back([this, translator] { Work(*translator); });
    }
}

CTranslatorPool::~CTranslatorPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Destroying the unfulfilled promises makes get() on their futures throw a future_error
        // with broken_promise.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    for (ITranslate* translator : m_translators) {
        translator->SetParam(nullptr);
        Trans_DeleteTranslate(translator);
    }
}

std::shared_future<TranslatorAnswer> CTranslatorPool::Submit(std::u16string text) {
    std::shared_future<TranslatorAnswer> answer;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{std::move(text), {}});
        // The future is taken under the lock: once the lock is released, a worker may already have
        // moved the job out.
        answer = m_jobs.back().m_answer.get_future().share();
    }
    m_wake.notify_one();
    return answer;
}

void CTranslatorPool::Work(ITranslate& translator) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping is checked before the queue, so jobs still queued are abandoned, not run.
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            job.m_answer.set_value(AskTranslator(translator, job.m_text));
        } catch (...) {
            // Whatever went wrong reaches the UI thread when it takes the answer.
            job.m_answer.set_exception(std::current_exception());
        }
    }
}

}  // namespace quillora::addin
