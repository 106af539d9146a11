/*
 * Turns a captured exception into log text by rethrowing it and sorting it by catch clause, since
 * an exception_ptr cannot be inspected directly.
 */
#include "engine/core/Exceptions.h"

namespace engine
{

std::string Exceptions::Text(const std::exception_ptr& error)
{
    if (!error) return "no exception";
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

std::string Exceptions::CurrentText()
{
    return Text(std::current_exception());
}

} // namespace engine
