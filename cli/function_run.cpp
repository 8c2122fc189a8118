#include "cli/function_run.h"

#include <new>
#include <optional>

#include "analysis/all_minimal_forms.h"
#include "analysis/function_all_minimal.h"
#include "analysis/function_code.h"
#include "analysis/function_equivalence.h"
#include "analysis/function_summary.h"
#include "analysis/karnaugh_map.h"
#include "analysis/pla_cover.h"
#include "cli/function_source.h"
#include "cli/search_watch.h"
#include "cli/table_output.h"
#include "cli/terminal_warnings.h"
#include "engine/messages.h"
#include "table/table_stream.h"

namespace {
std::optional<Function> MainFunction(const Arguments& args, const char* words, ExitStatus& failed) {
    if (args.fromFile) return FunctionOfFile(args.fromFile, args, failed);
    if (args.expressionCount > 0) return FunctionOfTexts(args.expressions, args.expressionCount, "-e", args.notation, failed);
    return FunctionOfTexts(&words, 1, nullptr, args.notation, failed);
}

ExitStatus Table(const Arguments& args, const Function& function) {
    TableRequest request{args.format, {}, args.order, args.only, args.symbols};
    request.module = args.module;
    if (args.outputFile) {
        request.lineBreak = "\r\n";
        request.finalLineBreak = false;
    }
    TableOutput output(args.outputFile);
    TerminalWarnings warnings;
    switch (StreamFunction(function, warnings, request, output)) {
        case TableOutcome::NoMemory: return ExitStatus::OutOfMemory;
        case TableOutcome::Rejected:
        case TableOutcome::WriteFailed: return ExitStatus::UsageError;
        case TableOutcome::Written:
        case TableOutcome::NoVariables: break;
    }
    return output.Finish() ? ExitStatus::Success : ExitStatus::UsageError;
}

ExitStatus Equivalent(const Arguments& args, const Function& function) {
    ExitStatus failed = ExitStatus::UsageError;
    const std::optional<Function> other = args.otherFile ? FunctionOfFile(args.otherFile, args, failed)
                                                         : FunctionOfTexts(&args.other, 1, "--equivalent", args.notation, failed);
    if (!other) return failed;
    if (other->Outputs() != function.Outputs()) {
        PrintError({{"the functions cannot be compared: they have "}, {std::to_string(function.Outputs())},
                    {" and "}, {std::to_string(other->Outputs())}, {" outputs"}});
        return ExitStatus::UsageError;
    }
    if (const std::size_t inputs = UnionOfInputs(function, *other).size(); inputs > MaxVariables) {
        PrintError({{"the functions cannot be compared: they have "}, {std::to_string(inputs)},
                    {" inputs together; at most 25 are supported"}});
        return ExitStatus::UsageError;
    }
    const FunctionEquivalence result = CompareFunctions(function, *other, args.order);
    const ExitStatus printed = Print(FunctionEquivalenceText(function, result));
    return printed == ExitStatus::Success && result.output ? ExitStatus::NotEquivalent : printed;
}

// Every minimal form is sought over the prime implicants of at most 10 inputs.
ExitStatus AllMinimalForms(const Arguments& args, const Function& function, FormKind kind) {
    if (const std::optional<std::size_t> beyond = OutputBeyondAllMinimal(function)) {
        const std::size_t inputs = DependedInputs(function.rows[*beyond]);
        PrintError({{"--all-minimal takes functions of at most 10 inputs, leaving out those they do not depend on; "},
                    {function.Outputs() > 1 ? function.outputs[*beyond] : std::string("the function")},
                    {" depends on "}, {std::to_string(inputs)}});
        return ExitStatus::UsageError;
    }
    TableOutput out(nullptr);
    return WriteAllMinimalForms(function, kind, args.syntax, args.allMinimal, out) && out.Finish()
               ? ExitStatus::Success
               : ExitStatus::UsageError;
}

ExitStatus Forms(const Arguments& args, const Function& function) {
    const FormKind kind = args.question == Question::SumOfProducts ? FormKind::SumOfProducts : FormKind::ProductOfSums;
    if (args.allMinimal > 0) return AllMinimalForms(args, function, kind);
    TableOutput out(nullptr);
    SearchWatch watch(args.timeLimit);
    const bool written = args.format == &PlaFormat
                             ? WriteCoverPla(function, out, &watch)
                             : WriteFunctionCode(function, kind, args.syntax, args.module, out, &watch);
    if (!written || !out.Finish()) return ExitStatus::UsageError;
    watch.Report();
    return ExitStatus::Success;
}

// The maps, with the groups of --sop or --pos, in the format asked for.
ExitStatus Maps(const Arguments& args, const Function& function) {
    if (function.Inputs() < 1 || function.Inputs() > MaxMapInputs) {
        PrintError({{"--kmap draws functions of 1 to "}, {std::to_string(MaxMapInputs)},
                    {" variables, and this one has "}, {std::to_string(function.Inputs())}});
        return ExitStatus::UsageError;
    }
    std::optional<FormKind> form;
    if (args.question == Question::SumOfProducts) form = FormKind::SumOfProducts;
    if (args.question == Question::ProductOfSums) form = FormKind::ProductOfSums;
    SearchWatch watch(args.timeLimit);
    const KarnaughMaps maps = MapsOf(function, form, &watch);
    TableOutput out(args.outputFile);
    if (!out.Write(args.mapFormat->render(maps, args.symbols)) || !out.Finish()) return ExitStatus::UsageError;
    watch.Report();
    return ExitStatus::Success;
}

ExitStatus Answer(const Arguments& args, const Function& function) {
    if (args.kmap) return Maps(args, function);
    switch (args.question) {
        case Question::Table: return Table(args, function);
        case Question::Summary: return Print(FunctionSummaryText(function, SummariseFunction(function, args.order)));
        case Question::Equivalent: return Equivalent(args, function);
        case Question::SumOfProducts:
        case Question::ProductOfSums: return Forms(args, function);
    }
    return ExitStatus::UsageError;
}
}  // namespace

ExitStatus RunFunction(const Arguments& args, const char* words) {
    // Every refused block of a function or of its answer is the memory message.
    try {
        ExitStatus failed = ExitStatus::UsageError;
        const std::optional<Function> function = MainFunction(args, words, failed);
        return function ? Answer(args, *function) : failed;
    } catch (const std::bad_alloc&) {
        PrintError({{Message::NotEnoughMemory}});
        return ExitStatus::OutOfMemory;
    }
}
