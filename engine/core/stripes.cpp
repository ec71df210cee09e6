// Boost's thread_pool(n) hangs when it fails to start a thread, and ends the process when a task throws.
// So the pool is made without threads, threads of our own attach to it, and each task catches for itself.
// The calling thread attaches too: it is already running, while a new one has to wait for a processor.
#include "engine/core/stripes.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <exception>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace talmir {
namespace {

/// A pool that stops and joins its threads on every way out.
class Crew {
public:
    ~Crew()
    {
        stop();
        open_gate();
        for (std::thread& thread : threads_) thread.join();
    }

    template <class Task>
    void post(Task task)
    {
        boost::asio::post(pool_, std::move(task));
    }

    /// Runs tasks on this thread and `helpers` more, until `stop`. None begins unless all could be started.
    void run(int helpers)
    {
        threads_.reserve(helpers);
        for (int i = 0; i < helpers; ++i) {
            threads_.emplace_back([this] {
                gate_.wait();
                pool_.attach();
            });
        }
        open_gate();
        pool_.attach();
    }

    void stop() { pool_.stop(); }

private:
    void open_gate()
    {
        if (!std::exchange(gate_open_, true)) gate_.count_down();
    }

    std::latch gate_{1};
    bool gate_open_ = false;
    boost::asio::thread_pool pool_{0};
    std::vector<std::thread> threads_;
};

/// Keeps the first exception that any thread meets.
class FirstError {
public:
    void keep_current() noexcept
    {
        if (!taken_.test_and_set()) error_ = std::current_exception();
    }

    void rethrow() const
    {
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::atomic_flag taken_;
    std::exception_ptr error_;
};

}  // namespace

void run_stripes(int count, const std::function<void(int)>& work)
{
    if (count <= 1) {
        if (count == 1) work(0);
        return;
    }

    FirstError error;
    std::atomic<int> unfinished = count;
    {
        Crew crew;
        for (int i = 0; i < count; ++i) {
            crew.post([&, i] {
                try {
                    work(i);
                } catch (...) {
                    error.keep_current();
                }
                if (--unfinished == 0) crew.stop();
            });
        }
        crew.run(std::min(count, max_threads) - 1);
    }
    error.rethrow();
}

void run_row_stripes(int rows, int threads, const std::function<void(int, int)>& work)
{
    const int count = std::min({rows, std::max(threads, 1), max_threads});
    const auto edge = [&](int64_t i) { return static_cast<int>(rows * i / count); };
    run_stripes(count, [&](int i) { work(edge(i), edge(i + 1)); });
}

}  // namespace talmir
