/*
 * Joins several tasks into one. A shared Gather holds the tasks, a countdown and the completion
 * source; each task's continuation keeps it alive and the last one to run calls Finish. Finish
 * then walks the tasks in list order, so the outcome does not depend on which task ended first.
 */
#pragma once

#include "engine/routine/Task.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

// Completes when every task is done: with the results in order, or faulted with the first
// fault in order. An empty list completes at once.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks)
{
    using Out = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    struct Gather
    {
        std::vector<Task<T>> tasks;
        std::size_t remaining = 0;
        TaskCompletionSource<Out> source;

        // Called once all tasks are done, or early when one of them is empty. With three tasks
        // where the third faults first and the second later, the second's exception is the one
        // passed on.
        void Finish()
        {
            for (const auto& task : tasks)
            {
                if (!task.IsValid())
                {
                    source.TrySetException(
                        std::make_exception_ptr(std::invalid_argument("WhenAll: empty task")));
                    return;
                }
                if (task.IsFaulted())
                {
                    for (const auto& other : tasks)
                        (void)other.Exception(); // every fault is accounted for by this one
                    source.TrySetException(task.Exception());
                    return;
                }
            }
            if constexpr (std::is_void_v<T>)
            {
                source.TrySetResult();
            }
            else
            {
                std::vector<T> results;
                results.reserve(tasks.size());
                // Results are copied out of the tasks, so T must be copyable and the tasks keep
                // their own values.
                for (const auto& task : tasks)
                    results.push_back(task.Result());
                source.TrySetResult(std::move(results));
            }
        }
    };
    auto gather = std::make_shared<Gather>();
    gather->tasks = std::move(tasks);
    auto result = gather->source.Task();
    // Checked before anything is subscribed: an empty task faults the result at once, without
    // waiting for the others.
    for (const auto& task : gather->tasks)
        if (!task.IsValid())
        {
            gather->Finish();
            return result;
        }
    // Must be set before the first continuation is registered, since each one counts it down.
    gather->remaining = gather->tasks.size();
    // With no tasks no continuation would ever run, so the result is completed here.
    if (gather->remaining == 0)
    {
        gather->Finish();
        return result;
    }
    for (const auto& task : gather->tasks)
    {
        task.OnCompleted(
            [gather]
            {
                if (--gather->remaining == 0) gather->Finish();
            });
    }
    return result;
}

// A braced list cannot deduce T for a vector parameter; this overload makes WhenAll({a, b}) work.
template <class T> auto WhenAll(std::initializer_list<Task<T>> tasks)
{
    return WhenAll(std::vector<Task<T>>(tasks));
}

} // namespace engine
