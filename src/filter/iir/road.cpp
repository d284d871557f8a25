#include "filter/iir/road.hpp"

#include <bit>
#include <functional>
#include <numbers>
#include <optional>

#include "core/fp_control.hpp"
#include "core/scalar/scalar.hpp"
#include "filter/iir/passes.hpp"
#include "filter/iir/tables.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"
#include "simd/load_store.hpp"
#include "simd/reduce.hpp"
#include "simd/shuffle.hpp"
#include "simd/vec.hpp"

namespace q3::iir {
namespace {

// The rule. A block road forms the P outputs y(m) .. y(m + P - 1) of a step from weights Ŵ that Init computes and
// rounds: the weights of the N outputs before the step and of the step's numerators w = B x (the passes: P = 4, or 2
// for complex doubles), or of its inputs x (the look-ahead: P is the vector's width). With exact weights W, output j
// would be z(m + j), the recursion's value from the road's own past outputs. Write ŷ(m + j) = z(m + j) + ε_j. Then ŷ
// fails the recursion y = w + Σ c_k y(n - k), c_k = -a_k, by the residual
//
//     r(m + j) = ŷ(m + j) - w(m + j) - Σ_k c_k ŷ(m + j - k) = ε_j + Σ_{k=1..j} a_k ε_{j-k},
//
// and errs against the exact filter by e = h * r, h the impulse response of 1/A. The plain recursion errs by h * r
// too, with its own residual: the roundings of its products and sums. So the rule compares the two residuals, each
// carried to the outputs as 1/A carries it. Each ε_j has two parts.
//
// - Systematic: Σ_t (Ŵ_j[t] - W_j[t]) s_t over the samples s_t of the step. Init knows every Ŵ - W: it forms W in
//   long double from the stored taps. On a sinusoid x(n) = e^{iωn} the samples are y = H e^{iωn}, w = B e^{iωn} and
//   x, so ε_j = E_j e^{iωm} and r(n) = e^{iωn} q(n mod P): a residual that repeats with the lanes. Its components
//   Q_k = (1/P) Σ_j q_j e^{-2πikj/P} lie at ω + 2πk/P, and each reaches the outputs through 1/A there:
//
//       sys(ω)² = Σ_k |Q_k|² / |A(e^{i(ω + 2πk/P)})|².
//
//   So a constant lights up poles near π/2 or π that the recursion's errors, at 0 like the constant, never reach.
//
// - Arithmetic: a rounding of a product or a sum v errs by at most half an ulp of v; over mantissas spread
//   logarithmically its rms is κ u |v|, κ = sqrt(2.16 / 12) = 0.42, u the unit roundoff. The road rounds the terms and
//   the partial sums of each lane in their order, and the passes their numerators; the recursion rounds b0 x and y,
//   and for each delay element b x, a y, their difference and d_k = Σ_{j>k} (b_j - a_j H) e^{iω(k-j)}. A rounding
//   of the recursion reaches the outputs through 1/A. One in lane j of a step reaches them through T_j = A_j / A, A_j
//   the first min(P - 1 - j, N) + 1 terms of A: the later outputs of its step do not see it, and the residual there
//   is a_k ε_j; from the next step on the recursion carries it. Roundings are white, and pass the noise gains of 1/A
//   and of T_j; on a constant or an alternation they repeat, the recursion's at 0 and π alone, the road's at
//   ω + 2πk/P.
//
// A constant that the filter stops exactly (B(1) = 0, as designed zeros at 1 give: a highpass exists to remove a
// constant) can leave the recursion exact: where its steady delay elements and output are exact, it errs by nothing,
// and a road that leaves a residue there errs without end against it. Such a road takes the recursion, unless data
// narrower than the taps store the residue as zeros. An alternation that a lowpass stops exactly (B(-1) = 0) leaves
// the same residue against the same exact recursion. Where |1/A| peaks at π, as a pole there makes it, the alternation
// is the sinusoid at that pole's angle, and the rule weighs it as it does the constant. Elsewhere it leaves it be, as
// it does the residue of any sinusoid in a stopband away from the poles: there no output is left to err, and the
// residue is a rounding of the input. An alternation that the filter passes is weighed again below, with the step.
//
// Where the data are floats narrower than the taps, both roads' outputs are rounded as they are stored, adding
// κ u_f |H| to each error alike; complex doubles of one section on complex floats also feed those rounded outputs
// back into the delay line that each run of maxBlockLen rebuilds. The road errs over the recursion by
//
//     ratio(ω) = sqrt((sys² + arith² + stored²) / (recursion² + stored²)),
//
// and the worst inputs are those that the residuals favour: a constant and an alternation, a constant with noise on
// it, which leaves the recursion's roundings white and the road's residue the constant's, a sinusoid at each pole's
// angle, where |1/A| peaks on the circle or just within it, and white noise, whose ratio takes the mean powers over
// all ω. Against the errors measured on designed filters, the model erred within a factor of two either way; so a
// section keeps its road where the largest of these ratios is below half the line of 16 times. ω runs over a grid as
// fine as the slowest pole's bandwidth 1 - ρ, ρ the largest pole radius. A pole on the circle, or one slower than 1024
// samples (1 - ρ < 2^-10), takes the recursion: there the grid would not fit Init's millisecond, and on the circle no
// gain of 1/A is bounded. Exact weights have no systematic part, but on the circle their roundings grow without end
// against the recursion's, so they take the recursion there too. So do a section whose grid would take more than
// maxWork products, with the step-downs that find its noise gains and the largest radius of its poles, and one whose
// weights are not finite.

// The mean of a directed rounding. Rounded upward or downward, a rounding of v errs by κ u |v| about a mean of one sign
// for every v: half an ulp of v, u |v| / (2 ln 2) = 0.72 u |v| over mantissas spread logarithmically. On white noise
// the mean of |v| is sqrt(2 / π) of its rms, taken over the grid, so each rounding that can err (not a product by 0 or
// by a power of two, nor a first term with nothing to add) adds 0.57 u rms(v) to a mean error that repeats. The parts
// of a complex value round apart, each by 0.41 u of its rms, 0.57 u in all as for a real value; a complex product
// rounded apart takes one of its two products away, and leaves about one such mean. The recursion takes away its
// rounding of a_k y, and that mean too. The recursion's means, the passes' numerators' and the stored outputs' are the
// same at every sample, and reach the outputs at 0 through 1/A, adding as amplitudes; those of lane j come once a step,
// and reach them at 2πk/P through T_j, where a bandpass about half the Nyquist frequency has its poles and the
// recursion's means never arrive. Their powers join the noise's, on both sides. The mean follows |v|, which spreads by
// 1 - 2 / π of its power about its own mean: that adds 0.19 u² times the power of v to the random power of each
// rounding, beside κ² = 0.18, on both sides alike. The model leaves out that the passes sum their terms in a tree, not
// in the order counted; on the designed filters whose roads these means change, the noise's ratio so counted ran 0.55
// to 2.3 times the measured one. The bound holds no mean, so in those modes the grid runs. Toward zero a rounding errs
// toward 0, and noise of zero mean leaves its means none.

// The bound. Before its grid of ratios, the rule tries a bound that costs O(N P), one noise gain, and the lanes' noise
// gains that the grid forms first, and would need anyway. On the circle |1/A| <= Σ|h_n| <= sqrt(Σ h_n² ρ^-2n) / sqrt(1
// - ρ²) = M for any ρ above the poles (Cauchy-Schwarz; the first factor is the noise gain of 1/A(ρz)). Take |B| as at
// most |H| Σ|a_k| (B = H A), or else as at most Σ|b_k|; then every |s_t| is at most a part of |H| plus a part of 1. By
// Parseval sys <= M² (1/P) Σ_j |r_j|², with |r_j| <= Σ_k |a_k| |ε_{j-k}| and |ε_j| <= Σ_t |Ŵ_j[t] - W_j[t]| |s_t|; a
// lane's rounded terms are |Ŵ|² |s_t|², and its partial sums at most their sums of |Ŵ| |s_t|, both through the lane's
// noise gain as the grid forms it; (x |H| + y)² <= 2 (x² |H|² + y²) where both parts are present. The recursion is at
// least κ² u² G (Σ|b_k|² + |H|² Σ|a_k|²), G the noise gain of 1/A. So the ratio's square is at most (X |H|² + Y) / (W
// |H|² + Z) <= max(X / W, Y / Z), and the stored roundings that both sides share only draw it toward 1. That holds at
// every ω that the grid weighs without a repeating input, and the noise takes a mean of the points' ratios. Where it
// and the exact ratios of the constant and the alternation lie below the line less 2^-8, which covers the grid's own
// roundings (kept small by asking 4 (N + 2) u Σ|a_k| M <= 2^-12, and every sum within the normal range), the road is
// kept without the rest of the grid; the grid's work is counted all the same, so that every Init decides as the grid
// would.

// Cascades. In a cascade of biquads a sinusoid reaches section k scaled by H_before, the product of B / A over the
// sections before it, and the section's errors reach the outputs through H_after, that over the sections after it. The
// cascade's ratio is then a ratio of sums over its sections, in which H_after weighs the road's errors and the
// recursion's unlike where their spectra differ. The sections' residues of one sinusoid repeat alike, so they add as
// amplitudes, each component at ω + 2πk/P through H_after there; the roundings are white and add as powers, the road's
// in lane j through the noise gain of T_j H_after, the recursion's through that of H_after / A. So a constant's residue
// passes later lowpass sections whole, while they make the recursion's roundings far smaller than a section alone would
// have them; and a sinusoid at the slowest pole meets the other sections away from their own peaks. Each section is
// weighed alone as above, and then the whole cascade at the two inputs where this shows, a constant with noise on it
// and the sinusoid at the angle of its slowest pole, against the same line. The constant alone stays weighed section by
// section: its roundings repeat, and where later sections stop it they stop the recursion's too, leaving its start to
// compare, which the model does not hold. The noise gains come from one grid as fine as the cascade's slowest pole: the
// mean of |T_j H_after|² over that of |1/A|², times the exact noise gain of 1/A. A point of a section there costs a
// small part of a term of the grids, and the grid may have maxWork of them.

// The step of ones. On a step of ones, or of any power of two, every product b_k x is exact, and the recursion often
// settles on its true steady value H(1) = B(1) / A(1), or within a unit of it: its roundings there are not the random
// ones that the model counts. A road's steady error there is its residue, about the same at every constant, and its
// own roundings, which repeat every step. So where the rule keeps a road and the filter passes a constant (where a
// section stops one, the rule weighs its exactness above; a cascade's sections that stop one are weighed here too),
// the road is weighed once more on that step, against the recursion itself, which is deterministic there and which
// Init can run; and so is the road, where its roundings could decide.
// - The landing: in lane j the road's steady output is H(1) + e_j, e_j = Σ_k R_k e^{2πikj/P} from the residue's
//   components R_k at the outputs, which a cascade carries through its later sections as above. At best it lands on
//   the value that a caller receives nearest to that (of the taps' type, or the floats of data narrower than the
//   taps), and its landing error is the rms over its lanes of that value less H(1).
// - The band: the recursion's outputs are values of the taps' type, so its steady error is at least that of the value
//   nearest to H(1); and it counts as at least κ u |H(1)|, one rounding of its output as the rule counts any
//   rounding, which also keeps an exact recursion from taking away a road that lands a unit off. Where H(1) lies by
//   chance within a small part of a unit of a value of the type, the recursion lands there and errs almost nothing,
//   and a road that lands a unit off errs past any line against it: weighed without that rounding, about one random
//   biquad in eleven with poles within radius 1/4 left its road so, in floats and in doubles alike. Where the landing
//   errs within the line keepLine of these, no run of the recursion could take the road away on its landing.
// - The road's roundings: they repeat with the step, so they pass the lanes' transfers T_j at 2πk/P as the residue
//   does, and add to its power as the model counts them at a constant. That count is no bound: a lane's roundings
//   there have one sign or another, but not random ones. Where the landing and that count together lie within the
//   band, the rule holds the road's roundings within it too, as it holds the model's count of them on every other
//   input, and nothing runs; elsewhere the road itself runs on the step.
// - The runs: the recursion as the filter runs it, section after section, in the taps' type and order of operations,
//   in round to nearest, from a zero delay line, on ones, 64 samples at a time; and the road itself, from a zero delay
//   line, its look-ahead 64 samples at a time, its passes in runs of maxBlockLen, as a long call takes them. A run
//   that ends with the values that decide all that follows (the delay line, or a look-ahead's last outputs) as they
//   began it, or as they were kept after run 1, 2, 4, 8 ..., repeats for ever with the runs since, and their rms
//   against H(1) is the steady error exactly: a fixed point shows at most two runs after it is reached, and any cycle
//   within about three times the runs that it takes to reach it or to go round. Otherwise the exact outputs approach
//   H(1) as ρ^n, ρ < 1 - spacing the largest pole radius, and after 2 ln u / ln(1 - spacing) samples a transient of up
//   to 1/u times the steady output has fallen below u of it; the rms over as many samples again stands for the steady
//   error of a limit cycle. So an error within u² of the largest output is such a transient's tail, and does not
//   count against the road: that keeps a cascade that stops a constant from being weighed on the last of its decay.
// - The choice: the road leaves where its landing error passes keepLine times the recursion's steady error, with
//   κ u |H(1)| added to it; or where its own steady error passes the whole line of 16 times that, with the tail added
//   too. The runs are no model, and have no factor of two to allow for. They only take roads away, and a look-ahead
//   of float taps in double precision is not weighed so: it rounds its outputs to floats as the recursion that it
//   replaces does.
// - The alternation of signs, 1, -1, 1 ...: in round to nearest, the recursion on it is, bit for bit, (-1)^n times the
//   recursion on ones of the filter turned by π, of taps (-1)^k b_k and (-1)^k a_k, since round to nearest rounds -v to
//   minus the rounding of v. So it settles on H(-1) or near it, as on a step, and its roundings there lie at π alone,
//   while the road's residue and roundings repeat with its lanes at π + 2πk/P: they reach the poles near 0 and π/2 that
//   the recursion's roundings never reach. A highpass at a low cutoff passes an alternation whole and has its slowest
//   poles at 0, so there its road can err far more than on any other input. The model above counts the recursion's
//   roundings on an alternation at 0 and π alike, which keeps such roads: counted at π alone, they took 1,141 designed
//   filters off their roads, where the runs take 80. So the runs decide: the rule weighs the alternation in runs of the
//   same kind as the step's, with (-1)^n H(-1) as the steady output, and every part of the landing and the band taken
//   at π; but its landing takes no road away. There the residue that the model carries ran up to six times the road's
//   measured error, and the landing's half line would take away roads that err 1.3 times the recursion: only the road's
//   own run, past the whole line, takes it away. A filter whose numerator, or whose first section's, is within the
//   rounding of its taps of 0 at -1, |B(-1)| <= u Σ|b_k| (as the zeros at π of Butterworth, Chebyshev I and Bessel
//   lowpasses give), stops the alternation before anything else meets it: its recursion's error fades with its output,
//   while any residue of rounded weights stays, a rounding of the input, which no road could keep within a multiple of
//   a vanishing error. There the rule leaves the alternation be, as above. In a cascade the sections after the first
//   meet only its output, within u Σ|b_k| / |A(-1)| of the input, and their roads leave about u of what they meet,
//   which their poles amplify by 1 / |A| at most 2^20 for the slowest that a road may have: about u² 2^20 Σ|b_k| /
//   |A(-1)| of the input, under a unit of it. Measured over Butterworth lowpasses at 0.1 to 0.8 whose taps stop the
//   alternation to within a unit, followed by slow lowpasses and highpasses, it was at most 7e-11 of a unit
//   alternation. A later section that stops the alternation does not count: the earlier sections' residues at 0 pass
//   it.
// - The caller's rounding: the model and the landing take round to nearest, whatever the caller's mode, but for the
//   mean errors of the noise above, and so do the runs above. Rounded upward, downward or toward zero, every rounding
//   of a value of one sign errs the same way, and on a repeating input the recursion and the road settle elsewhere:
//   toward zero the recursion of a filter that stops a constant settles on exactly 0, where the road keeps its residue
//   without end. Init takes the mode that it is called in as the one that the filter will run in. Where that mode is
//   directed, a road that the rest of the rule keeps runs first on both inputs in that mode, with the caller's flushing
//   of subnormals, and so does the recursion where the road errs past the whole line of the band; a section that stops
//   a constant runs too, as its recursion may settle on 0 there. Past the whole line against the recursion's measured
//   error, the road leaves. No count of the model holds roundings of one sign, so the model's count does not gate these
//   runs, and where the budget cannot afford one, nothing vouches for the road in that mode and it leaves. The runs in
//   round to nearest follow, with what the budget has left; the carve-outs above hold in every mode.
// - The cost: a sample of the recursion took 3.4 to 7 ns up to 8 delay elements, and beyond them at most 0.23 ns more
//   for each in floats, 0.30 in doubles, 0.71 in complex floats and 1.33 in complex doubles; a sample of the roads at
//   most 0.21, 0.29, 1.03 and 1.17 ns more, the passes of complex floats costing the most; but the passes of a cascade
//   of doubles took 0.45 to 0.6 ns an element beside the 7 ns of a sample, from 8 biquads on. The budget counts a
//   sample of either as that many of its terms of 7 ns, from 7 ns a sample and 0.25, 0.35, 1.1 or 1.4 ns an element,
//   and a sample of those passes at 0.65 ns an element; once a steady run of a cascade's passes has given outputs that
//   are not finite, as those of a filter that overflows, it counts a sample of them, in that run and every later one,
//   the starts' too, as unfinitePasses says: 3.25 times that for float and complex float taps. Where it cannot afford a
//   run, the road stays as the rest of the rule chose it: the runs only weigh two inputs again, where the model has
//   weighed every input, those among them, and kept the road. The recursion runs first where the landing decides, so
//   that the road's run spends nothing that the landing's choice needs.

// The start of an input. The runs above weigh a step once it has settled, not its start, a transient that rings in
// the poles and carries the errors of a road's first steps with it; and they weigh no impulse. A lone impulse on
// silence, a click, is as white as noise, and over the lanes where it may land a road's errors on it are, by Parseval,
// its errors on white noise of the same energy: the model weighs them. The recursion's are fewer. From a zero delay
// line it rounds the input only in its first products b_k x, which are exact for x = 1; after the impulse every
// product and sum of the input is exact, and what is left are its roundings of a_k y and of its sums, of the values
// that the impulse leaves ringing. On a highpass at a low cutoff the roundings of the input are most of the
// recursion's error on noise, carried by its poles by 1, while what rings there after an impulse is small: so the
// recursion errs on an impulse far less than on noise, and a road, whose errors of its first step ring on in those
// poles, can err there hundreds of times as far. The rule runs an impulse of 1 and a step of ones through the road
// that it keeps and through the recursion, as the filter runs them, from a zero delay line, against the exact filter
// of the stored taps (in long double, or in double for float taps), for 6 / spacing samples, after which the errors
// that ring in poles of one radius, up to four of them, have left a small part of their power, and the step has
// settled where the runs above weigh it. The step's exact outputs are the impulse's summed, each sum compensated: it
// errs by the impulse's outputs' own errors summed, which on a slow highpass, whose step falls to 0, came to 89 units
// of a double's last place of its output, where the recursion in doubles erred at least 90 times as much. An input may
// end anywhere, and a caller's call may see only its start: so the road leaves where, at the end of any piece of 64
// samples, its error so far passes the whole line of 16 times the recursion's, with a rounding of each output so far,
// κ² u² Σ |h_n|² for the exact outputs h, added to that as the runs above add one. The runs filter in round to
// nearest, and first in the caller's rounding where it is directed, as the step's runs above do; the exact filter
// rounds to nearest, and runs again for each rounding. The products of an impulse of 1 are exact for the road as for
// the recursion; on another size the first products round, a few roundings decide the ratio, and it may fall either
// way. So an impulse of 3 runs after the impulse of 1, in each rounding that the impulse of 1 runs in, its exact
// outputs those of the impulse of 1 formed again and scaled: any data hold it, and most of its products round, as those
// of most inputs do. One more size cannot vouch for all the others, but a road that errs past the line on it errs so on
// an input that a caller may give. The impulse of 1 in round to nearest has a budget of its own, a quarter of the
// grids', the other runs one of half that, and the impulse of 3 one of a third of that, which holds the grids and all
// three within Init's millisecond; each counts a sample of the road and of the recursion as above, and a sample of the
// exact filter at 7 ns and 2, 2.5, 5.2 or 35 ns an element for taps of floats, complex floats, doubles and complex
// doubles, whose long double arithmetic takes that long: that of complex doubles took about 22 ns an element on a quiet
// core and up to 38 in Init as the machine's load varied, so it counts near the most, as the costs above count near
// theirs; the step's sums and comparisons in it count as one more element. The step takes the impulse's exact outputs,
// and runs only beside it. The impulse of 1 in round to nearest spends its own budget, the step beside it the other,
// and the impulse of 3 its own, in the caller's rounding first where that is directed, so that round to nearest has
// what that run leaves; in a directed rounding the impulse of 1 and the step spend the other, together. Each run goes
// for as many pieces as its budget affords, up to the whole: the check at the end of each piece weighs every input that
// ends there, so a shorter run weighs the shorter inputs. Where a budget affords not one piece, the road stays, in
// every rounding: these runs weigh the start of what the step's runs above have weighed settled, in the caller's
// rounding too, and a road that those could not afford has left already.

/// The ratio above which a section leaves its road.
constexpr double keepLine = 16.0 / 2;

/// The slowest pole that a road may have, in samples.
constexpr double slowest = 1024;

/// The most terms that the grids of one Init may weigh, each at a point of its grid in one lane, with the step-downs
/// that find their noise gains and the sections of a cascade that they weigh: about 0.7 ms. RoadBudget counts them, at
/// the points of the grid that halving spacing gives, as many as its own or more.
constexpr double maxWork = 3 << 15;

/// A section of a cascade, besides its grid, in terms of the budget: the recursion table that Init builds for it
/// first, which took up to 0.25 µs; and its weights, formed again in long double, with the rule's accounts of it, up
/// to 1.1 µs more.
constexpr double tableWork = 0.25e3 / 7, sectionWork = 1.1e3 / 7;

/// The most terms that the runs on an impulse of 1 in round to nearest of one Init may take, beside maxWork: about
/// 0.17 ms.
constexpr double maxImpulseWork = maxWork / 4;

/// The most terms that its other runs on the start of an input may take, beside both: about 0.09 ms.
constexpr double maxStartWork = maxImpulseWork / 2;

/// The most terms that the runs on an impulse of another size may take, beside the three above: about 0.03 ms.
constexpr double maxSizeWork = maxStartWork / 3;

/// That size, 3: any data can hold it, and most of its products round, where those of 1 and of every power of two are
/// exact.
constexpr double otherSize = 3;

/// The samples, in units of 1 / spacing, after which the errors that ring in the slowest poles have left a small part
/// of their power: of one that falls as n² ρ^2n, two poles at one radius ρ < 1 - spacing, 0.05 %; as n^6 ρ^2n, four
/// poles, 4.6 %.
constexpr double ringing = 6;

/// The rms rounding error in units of u |v|, over mantissas spread logarithmically.
constexpr double kappa = 0.42;

/// The mean error of a rounding upward or downward of white noise, in units of u times its rms: 1 / (2 ln 2) u |v|,
/// times the mean |v| of Gaussian noise, sqrt(2 / π) of its rms. See "The mean of a directed rounding" above.
constexpr double meanRounding = 0.5 / std::numbers::ln2 * std::numbers::sqrt2 * std::numbers::inv_sqrtpi;

/// The power, in units of u² times that of the noise, by which that mean, u |v| / (2 ln 2), strays from its own mean
/// as |v| does: |v| spreads by 1 - 2 / π of its power about its mean.
constexpr double meanSpread = 0.25 / (std::numbers::ln2 * std::numbers::ln2) * (1 - 2 * std::numbers::inv_pi);

constexpr double noRoad = std::numeric_limits<double>::infinity();

/// Points of the rule's grid, or lanes of a step, weighed a vector at a time.
using Lanes = Vec<double, 4>;
constexpr size_t vectorLanes = lanesOf<Lanes>;

/// A complex value, or one in each lane of V.
template <class V>
struct CxOf {
  V re, im;
  V norm() const { return re * re + im * im; }
};
using Cx = CxOf<double>;

// Mixed operands broadcast the scalar one; each lane rounds as the scalar arithmetic does.
template <class U, class V>
auto operator+(CxOf<U> a, CxOf<V> b) {
  return CxOf<decltype(a.re + b.re)>{a.re + b.re, a.im + b.im};
}
template <class U, class V>
auto operator-(CxOf<U> a, CxOf<V> b) {
  return CxOf<decltype(a.re - b.re)>{a.re - b.re, a.im - b.im};
}
template <class U, class V>
auto operator*(CxOf<U> a, CxOf<V> b) {
  return CxOf<decltype(a.re * b.re)>{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <class V, class S>
requires(!std::is_class_v<S>) CxOf<V>
operator*(CxOf<V> a, S s) { return {a.re * s, a.im * s}; }

/// The powers of both roads' errors at a point of the rule's grid, and |1/A| there; or at one point in each lane of V.
template <class V>
struct PointOf {
  V gain, road, plain;
};
using Point = PointOf<double>;

/// x, or x in every lane of V.
template <class V>
V filled(double x) {
  if constexpr (std::same_as<V, double>) return x;
  else return splat<V>(x);
}

/// 1 / b, for finite b: the conjugate over the norm.
template <class V>
CxOf<V> reciprocal(CxOf<V> b) {
  const V n = b.norm();
  return CxOf<V>{b.re, -b.im} * (1.0 / n);
}

Cx phasor(double angle) { return {cosOne(angle), sinOne(angle)}; }

/// The exact weights' arithmetic, complex for complex taps.
template <bool complex, class R = long double>
struct WideOf {
  using Part = R;
  R re, im;
  WideOf operator+(WideOf b) const { return {re + b.re, im + b.im}; }
  WideOf operator-(WideOf b) const { return {re - b.re, im - b.im}; }
  WideOf operator*(WideOf b) const { return {re * b.re - im * b.im, re * b.im + im * b.re}; }
};

/// Real taps' weights are real: the products of their imaginary parts, zeros, change no sum.
template <class R>
struct WideOf<false, R> {
  using Part = R;
  R re;
  static constexpr R im = 0;
  WideOf operator+(WideOf b) const { return {re + b.re}; }
  WideOf operator-(WideOf b) const { return {re - b.re}; }
  WideOf operator*(WideOf b) const { return {re * b.re}; }
};

template <class T>
using Wide = WideOf<ComplexElement<T>>;

/// The exact filter's arithmetic: doubles hold every product of float taps and float values, and carry a filter's
/// sums far beyond the rounding of floats; double taps take long double.
template <class T>
using Exactly = WideOf<ComplexElement<T>, std::conditional_t<std::same_as<Real<T>, float>, double, long double>>;

template <class T, class W = Wide<T>>
W wide(T v) {
  using R = typename W::Part;
  if constexpr (ComplexElement<T>) return {R(v.re), R(v.im)};
  else return {R(v)};
}

template <class T>
Cx cx(T v) {
  if constexpr (ComplexElement<T>) return {double(v.re), double(v.im)};
  else return {double(v), 0};
}

template <bool complex, class R>
Cx cx(WideOf<complex, R> v) {
  return {double(v.re), double(v.im)};
}

constexpr size_t maxLanes = 8, maxPast = maxBlockOrder, maxTerms = maxPast + maxLanes + LookAhead<float>::maxOrder;

/// Weights of all terms in all lanes: the passes' four lanes of N + 4 terms, or the look-ahead's.
constexpr size_t maxWeights = 4 * (maxPast + 4);
static_assert(maxLanes * (2 * LookAhead<float>::maxOrder + maxLanes) <= maxWeights);

enum class Sample { output, numerator, input };

/// A sample of a step, at `offset` from the step's first output.
struct Term {
  Sample sample;
  long offset;
};

struct RoundedPowers;

/// A block road on one section: its terms, and the weight of term t in lane j at t * lanes + j, as stored and less
/// its exact value, in real and imaginary parts.
struct Step {
  size_t lanes = 0, count = 0;
  Term terms[maxTerms];
  double storedRe[maxWeights], storedIm[maxWeights], errorRe[maxWeights], errorIm[maxWeights];
  double roundings = 2;     ///< Of each term of a lane: 1 fused, 2 for a product rounded apart.
  bool numerators = false;  ///< Whether the road sums numerators of its own, as the passes do.
  double roadRoundoff = 0, recursionRoundoff = 0, storedRoundoff = 0;
  /// Whether each run rebuilds the delay line from its outputs as they are stored, rounded.
  bool storedFeedback = false;
  /// The caller's rounding and flushing, in which the filter will run.
  uint32_t callerControls = 0;
  /// Where that rounding is upward or downward, room for the powers that the means of its roundings need.
  RoundedPowers* means = nullptr;

  /// A term whose weights are all 0.
  size_t add(Sample sample, long offset) {
    terms[count] = {sample, offset};
    for (double* weights : {storedRe, storedIm, errorRe, errorIm}) std::fill_n(weights + count * lanes, lanes, 0.0);
    return count++;
  }
};

/// A section's error powers on one sinusoid e^{iωn} of unit amplitude at its input, before the sections after it
/// carry them to a cascade's outputs; as errorRatio() weighs them at one point.
struct SectionParts {
  bool valid = false;
  Cx response[maxLanes];        ///< H at ω + 2πk/P
  Cx residue[maxLanes];         ///< The systematic residue's components at the section's output, at ω + 2πk/P.
  double lanes[maxLanes];       ///< Each lane's roundings, κ² u² |v|² over P, before T_j carries them.
  double recursion = 0;         ///< The recursion's roundings and the numerators', before 1 / A carries them.
  double arithmetic[maxLanes];  ///< At a constant or an alternation: the power of the road's roundings at the output.
};

/// The points at which a cascade weighs its sections together, the constant and one sinusoid, and the alternation that
/// it weighs again on its runs, and a section's parts there; with the grid's spacing and the reciprocal of the noise
/// gain of 1 / A, which errorRatio() finds.
struct JointPoints {
  Cx back;                ///< e^{-iω} of the sinusoid
  SectionParts parts[3];  ///< the constant's, the sinusoid's and the alternation's
  double spacing = 0, inverseGain = 0;
};

/// A road's residue on a step of ones, or on an alternation of signs, once it has settled, as errorRatio() weighs a
/// constant or an alternation: its components at the outputs, at 2πk/P, or π + 2πk/P, for each of its P lanes; with
/// the grid's spacing, within which the poles lie of the circle.
struct OnRepeat {
  bool alternating = false;  ///< an alternation of signs, 1, -1, 1 ..., in place of the ones
  size_t lanes = 0;
  Cx residue[maxLanes] = {};
  double arithmetic[maxLanes] = {};  ///< The power of the road's roundings there, as the model counts them.
  double spacing = 0;
};

/// Whether the controls round upward or downward, whose roundings have a mean of one sign.
bool roundsToOneSide(uint32_t controls) {
  const uint32_t rounding = controls & mxcsr::rounding;
  return rounding == mxcsr::upward || rounding == mxcsr::downward;
}

/// Sums over the grid's points of the powers of the values that both roads round and whose magnitudes vary with ω, for
/// the mean errors of a directed rounding on white noise: see "The mean of a directed rounding" above.
struct RoundedPowers {
  size_t points = 0;
  double output = 0, numerator = 0;  ///< |H|², |B|²
  double sums[maxWeights];           ///< lane j's partial sum up to term t, at t * P + j
  double recursion[2 * maxPast];     ///< b_{k+1} - a_{k+1} H, then d_k, for each k
  double numerators[maxPast + 1];    ///< the partial sums of the passes' own numerators
  double random[2] = {};             ///< the white roundings' powers, of the road and of the recursion
};

/// The exact weights of a section of order N with taps c_k = -a_k (c_0 unused).
template <class T>
struct Exact {
  using W = Wide<T>;
  size_t order;
  W c[maxPast + 1], b[maxPast + 1], h[maxLanes];

  explicit Exact(Section<T> q) : order(q.order) {
    for (size_t k = 0; k <= order; ++k) b[k] = wide(q.b(k));
    for (size_t k = 1; k <= order; ++k) c[k] = W{} - wide(q.a(k));
    h[0] = {};
    h[0].re = 1;
    for (size_t j = 1; j < maxLanes; ++j) {
      h[j] = {};
      for (size_t k = 1; k <= std::min(j, order); ++k) h[j] = h[j] + c[k] * h[j - k];
    }
  }

  /// The weights of y(m - 1 - i) in y(m) .. y(m + lanes - 1).
  void past(size_t i, size_t lanes, W* g) const {
    for (size_t n = 0; n < lanes; ++n) {
      g[n] = i + 1 + n <= order ? c[i + 1 + n] : W{};
      for (size_t k = 1; k <= std::min(n, order); ++k) g[n] = g[n] + c[k] * g[n - k];
    }
  }

  /// The weight of x(m + tau) in y(m + j).
  W input(size_t j, long tau) const {
    W sum{};
    for (size_t l = 0; l <= j; ++l) {
      const long k = long(j) - long(l) - tau;
      if (k >= 0 && size_t(k) <= order) sum = sum + h[l] * b[k];
    }
    return sum;
  }
};

template <class T>
void setWeight(Step& step, size_t t, size_t j, T stored, Wide<T> exact) {
  const Cx value = cx(stored), error = cx(wide(stored) - exact);
  step.storedRe[t * step.lanes + j] = value.re, step.storedIm[t * step.lanes + j] = value.im;
  step.errorRe[t * step.lanes + j] = error.re, step.errorIm[t * step.lanes + j] = error.im;
}

/// The work of inverseNoiseGain() on a denominator of order N, in terms of the budget, where its step-down stops at
/// order `stoppedAt` (0 where it runs through). It scales the N coefficients, and takes the orders m = N down to
/// stoppedAt, each with a division, updating floor(m / 2) pairs of coefficients at each order above stoppedAt:
/// P(N) - P(stoppedAt) pairs, P(n) = floor(n / 2) ceil(n / 2). A call took at most 40 ns, and up to 12 ns each
/// order and pair more in long double, 22 ns an order and 31 to 37 ns a pair in complex long double, whose
/// coefficients each pair loads and stores in memory at their full width. Real ones now take two orders a sweep,
/// which halved the time of their pairs; the count keeps the old times, so that the budget's choices stay as they were.
template <class T>
double stepDownWork(size_t N, size_t stoppedAt = 0) {
  constexpr bool complex = ComplexElement<T>;
  const auto pairs = [](size_t n) { return double(n / 2) * double((n + 1) / 2); };
  return (40 + (complex ? 22 : 12) * double(N) + (complex ? 37 : 12) * (pairs(N) - pairs(stoppedAt))) / 7;
}

/// inverseNoiseGain(), which the budget counts as it ran, and keeps for the denominator of float taps, and gives again
/// to the same denominator in double precision: the wide arithmetic of that function takes either exactly, and finds
/// the same, and counts nothing the second time. Its caller holds room for a whole step-down before it asks.
template <class T>
double inverseNoiseGain(Section<T> q, double radius, RoadBudget& budget) {
  KnownGains& known = budget.known;
  const auto isKnown = [&known](auto section) {
    bool same = known.order == section.order;
    for (size_t k = 1; same && k <= section.order; ++k) same = known.a[k] == section.a(k);
    return same;
  };
  if constexpr (std::same_as<T, double>) {
    for (size_t i = 0; i < known.count && isKnown(q); ++i)
      if (known.radius[i] == radius) return known.gain[i];
  }
  size_t stoppedAt = 0;
  const double gain = inverseNoiseGain(q, radius, &stoppedAt);
  budget.spent += stepDownWork<T>(q.order, stoppedAt);
  if constexpr (std::same_as<T, float>) {
    if (q.order > KnownGains::maxOrder) return gain;
    if (!isKnown(q)) {
      known.order = q.order, known.count = 0;
      for (size_t k = 1; k <= q.order; ++k) known.a[k] = q.a(k);
    }
    if (known.count < KnownGains::maxRadii) known.radius[known.count] = radius, known.gain[known.count++] = gain;
  }
  return gain;
}

/// The square of an upper bound, over every ω that the grid weighs without a repeating input, of the ratio that
/// errorRatio() finds there; infinity where the bound cannot show one. See "The bound" above.
template <class T>
double ratioBoundSquared(Section<T> q, const Step& step, double noiseGain, double spacing, const double* laneGain,
                         RoadBudget& budget) {
  constexpr double c = ComplexElement<T> ? 2 : 1;
  const size_t N = q.order, P = step.lanes;
  double a[maxPast + 1], sumA = 0, sumA2 = 0, sumB = 0, sumB2 = 0;
  for (size_t k = 0; k <= N; ++k) {
    a[k] = k ? sqrtOne(cx(q.a(k)).norm()) : 1;
    const double bk = cx(q.b(k)).norm();
    sumA += a[k], sumA2 += a[k] * a[k], sumB += sqrtOne(bk), sumB2 += bk;
  }
  // M >= |1 / A| on the circle: its l1 gain Σ|h_n| <= sqrt(Σ h_n² ρ^-2n) sqrt(Σ ρ^2n) for any ρ above the poles.
  // The poles lie within 1 - spacing and, but for the first spacing, beyond 1 - 2 spacing; a single pole ρ is best
  // served by sqrt(ρ), about 1 - 0.5 to 1 spacing.
  const double radius = 1 - spacing * 0.75, inverse = inverseNoiseGain(q, radius, budget);
  const double M2 = inverse > 0 ? 1 / (inverse * (1 - radius * radius)) : noRoad;
  // The grid evaluates A in double precision: keep its relative error small beside the margin.
  if (!(double(4 * (N + 2)) * unitRoundoff<double> * sumA * sqrtOne(M2) <= 0x1p-12)) return noRoad;

  double numerator = 0;
  if (step.numerators) {
    double tail = 0;
    for (size_t k = N + 1; k-- > 0;) {
      const double bk = cx(q.b(k)).norm();
      tail += sqrtOne(bk);
      numerator += bk + tail * tail;
    }
  }
  // Each term over κ² u_rec² G, G the noise gain of 1 / A.
  const double G = noiseGain * noiseGain, unit = kappa * kappa * step.recursionRoundoff * step.recursionRoundoff * G;
  const double roads = step.roadRoundoff * step.roadRoundoff / (step.recursionRoundoff * step.recursionRoundoff);
  double feedback = 0;
  if (step.storedFeedback) {
    for (size_t k = 1; k <= N; ++k) feedback += double(k) * a[k] * a[k];
    feedback *= step.storedRoundoff * step.storedRoundoff / (step.recursionRoundoff * step.recursionRoundoff) /
                double(maxBlockLen);
  }
  const double W = c * sumA2, Z = c * sumB2, H2 = sumB * sumB * M2;
  const double plainTop = c * double((N + 2) * (N + 2)) * 4 * (sumB * sumB + sumA * sumA * H2);

  // The bound with |B| taken as |H| toH + toOne: either toH = Σ|a|, or toOne = Σ|b|. Both weigh the same terms.
  struct Parts {
    double toH, toOne;
    // Per lane: the weights' errors as parts of |H| and of 1, carried to the residual; the rounded terms; the sums.
    double eh[maxLanes] = {}, e1[maxLanes] = {}, ph[maxLanes] = {}, p1[maxLanes] = {}, sh[maxLanes] = {},
           s1[maxLanes] = {};
    bool partH = false, partOne = false;
  };
  Parts parts[2] = {{.toH = sumA, .toOne = 0}, {.toH = 0, .toOne = sumB}};
  // The lanes four at a time, each in its own vector lane; those left over weigh zeros, which count nowhere.
  for (size_t first = 0; first < P; first += vectorLanes) {
    const size_t held = std::min(vectorLanes, P - first);
    const auto weights = [&](const double* all, size_t t) { return loadFirst<vectorLanes>(all + t * P + first, held); };
    Lanes eh[2] = {}, e1[2] = {}, ph[2] = {}, p1[2] = {}, sh[2] = {}, s1[2] = {};
    Lanes sumH[2] = {}, sumOne[2] = {};  // Σ |Ŵ| |s_t| up to term t, in parts of |H| and of 1
    for (size_t t = 0; t < step.count; ++t) {
      const Lanes errorRe = weights(step.errorRe, t), errorIm = weights(step.errorIm, t);
      const Lanes storedRe = weights(step.storedRe, t), storedIm = weights(step.storedIm, t);
      const Lanes error = sqrt(errorRe * errorRe + errorIm * errorIm);
      const Lanes stored = storedRe * storedRe + storedIm * storedIm, weight = sqrt(stored);
      const bool weighs = any((error > 0) | (stored > 0));
      const Sample kind = step.terms[t].sample;
      for (size_t v = 0; v < 2; ++v) {
        Parts& p = parts[v];
        const double h = kind == Sample::output ? 1 : kind == Sample::numerator ? p.toH : 0;
        const double one = kind == Sample::input ? 1 : kind == Sample::numerator ? p.toOne : 0;
        p.partH = p.partH || (h > 0 && weighs);
        p.partOne = p.partOne || (one > 0 && weighs);
        eh[v] += h * error, e1[v] += one * error;
        ph[v] += (step.roundings - 1) * stored * h * h, p1[v] += (step.roundings - 1) * stored * one * one;
        sumH[v] += h * weight, sumOne[v] += one * weight;
        sh[v] += sumH[v] * sumH[v], s1[v] += sumOne[v] * sumOne[v];
      }
    }
    for (size_t v = 0; v < 2; ++v) {
      for (size_t i = 0; i < held; ++i) {
        Parts& p = parts[v];
        p.eh[first + i] = eh[v][i], p.e1[first + i] = e1[v][i], p.ph[first + i] = ph[v][i];
        p.p1[first + i] = p1[v][i], p.sh[first + i] = sh[v][i], p.s1[first + i] = s1[v][i];
      }
    }
  }
  const auto bound = [&](const Parts& p) {
    // (x |H| + y)² <= 2 (x² |H|² + y²) where both parts are present.
    const double present = double(p.partH) + double(p.partOne);
    const double sys = M2 * present / double(P) / unit, arith = roads * c / double(P);
    double X = feedback, Y = roads * c * numerator;
    for (size_t j = 0; j < P; ++j) {
      double rh = 0, r1 = 0;
      for (size_t k = 0; k <= std::min(j, N); ++k) rh += a[k] * p.eh[j - k], r1 += a[k] * p.e1[j - k];
      X += sys * rh * rh + arith * laneGain[j] * (p.ph[j] + present * p.sh[j]);
      Y += sys * r1 * r1 + arith * laneGain[j] * (p.p1[j] + present * p.s1[j]);
    }
    // Keep every sum of the grid finite and normal, with |H| <= Σ|b| M on the circle.
    if (!(sumB2 >= 0x1p-600 && (X * H2 + Y + plainTop) * G <= 0x1p600)) return noRoad;
    return std::max(X / W, Y / Z);
  };
  // |B| <= Σ|b|, and |B| = |H| |A| <= |H| Σ|a|: the smaller of the two bounds.
  return std::max(1.0, std::min(bound(parts[0]), bound(parts[1])));
}

/// The largest ratio over ω of the road's error over the recursion's, as the rule above states it; or, once one passes
/// the line, that one, which decides the same. With `joint`, it also takes the section's parts at the points there.
/// With `repeats`, it leaves in repeats[0] the road's residue on a step of ones, and in repeats[1] that on an
/// alternation of signs.
template <class T>
double errorRatio(Section<T> q, const Step& step, RoadBudget& budget, JointPoints* joint = nullptr,
                  OnRepeat* repeats = nullptr) {
  constexpr bool complex = ComplexElement<T>;
  const size_t N = q.order, P = step.lanes;
  for (size_t w = 0; w < step.count * P; ++w)
    if (!isFinite(step.storedRe[w]) || !isFinite(step.storedIm[w])) return noRoad;
  for (size_t k = 0; k <= 2 * N; ++k)
    if (!isFinite(q.taps[k])) return noRoad;

  // The largest pole radius, from above, as 1 - spacing: halving finds it to within a factor of 2, with the poles
  // beyond 1 - 2 spacing but for the first spacing. Where the grid is finer than its least 16 points, two halvings of
  // the gap find it to within a factor of 1.25, and the grid is spaced so.
  // The budget holds room for each step-down before it runs. The weighing takes at least one at radius 1, one of the
  // search and the bound's, which a rounding upward or downward skips, and a grid of at least 16 points: where the
  // budget cannot afford those, it takes none.
  const double stepDown = stepDownWork<T>(N), perPoint = double(P * (step.count + N + 2)), bounds = step.means ? 0 : 1;
  if (budget.spent + (2 + bounds) * stepDown + 16 * perPoint > maxWork) return noRoad;
  const double inverseGain = inverseNoiseGain(q, 1, budget);
  if (!(inverseGain > 0)) return noRoad;
  double spacing = 0.5;
  for (;; spacing /= 2) {
    if (spacing < 1 / slowest || budget.spent + stepDown > maxWork) return noRoad;
    if (inverseNoiseGain(q, 1 - spacing, budget) > 0) break;
  }
  const double range = complex ? 2 * std::numbers::pi : std::numbers::pi;
  // At most the bandwidth 1 - ρ apart; the peaks are weighed again between the points too.
  const auto pointsFor = [&](double apart) {
    return std::max<size_t>(16, size_t(alignUp(int64_t(range / apart) + 1, 2)));
  };
  // The budget counts the grid of the halved spacing, the one that it was set for; so does the bound. It holds room
  // for the step-downs still to come: two that refine the spacing where the grid has more than its least points, and
  // the bound's.
  const double halved = spacing;
  budget.spent += double(pointsFor(halved)) * perPoint;
  if (budget.spent + ((pointsFor(halved) > 16 ? 2 : 0) + bounds) * stepDown > maxWork) return noRoad;
  if (pointsFor(halved) > 16) {
    for (const double part : {halved / 2, halved / 4})
      if (inverseNoiseGain(q, 1 - (spacing + part), budget) > 0) spacing += part;
  }
  const double noiseGain = 1 / sqrtOne(inverseGain);
  const size_t points = pointsFor(spacing);
  if (joint) joint->spacing = spacing, joint->inverseGain = inverseGain;
  if (repeats) repeats[0].spacing = repeats[1].spacing = spacing, repeats[1].alternating = true;

  Cx b[maxPast + 2], a[maxPast + 2];
  for (size_t k = 0; k <= N; ++k) b[k] = cx(q.b(k)), a[k] = k ? cx(q.a(k)) : Cx{1, 0};
  // A tap times a value: real taps scale it, their imaginary parts' products being zeros.
  const auto tapTimes = [&]<class V>(Cx tap, CxOf<V> v) {
    if constexpr (complex) return tap * v;
    else return v * tap.re;
  };
  const auto polynomial = [&]<class V>(const Cx* p, CxOf<V> back) {  // Σ p_k e^{-iωk} by Horner's rule in e^{-iω}
    CxOf<V> sum{filled<V>(p[N].re), filled<V>(p[N].im)};
    for (size_t k = N; k-- > 0;) sum = sum * back + p[k];
    return sum;
  };
  const double uRoad = step.roadRoundoff, uRec = step.recursionRoundoff, uStored = step.storedRoundoff;
  // The offsets of the samples, and of the numerators' inputs.
  long lowest = -long(std::max(N, P - 1)), highest = 0;
  for (size_t t = 0; t < step.count; ++t)
    lowest = std::min(lowest, step.terms[t].offset), highest = std::max(highest, step.terms[t].offset);
  const size_t span = size_t(highest - lowest) + 1;
  Cx unity[maxLanes];  // e^{-2πik/P}
  for (size_t k = 0; k < P; ++k) unity[k] = phasor(-2 * std::numbers::pi * double(k) / double(P));
  // v e^{-2πik/P}: unity[0] is 1, whose product gives v again.
  const auto turnedBy = [&]<class V>(CxOf<V> v, size_t k) { return k ? v * unity[k] : v; };
  // A rounding in output j of a step reaches that output, and through the outputs after it in the step, which do not
  // see it, the residuals a_k ε_j; from the next step on the recursion carries it. So it reaches the outputs through
  // T_j = A_j / A, with A_j the first min(P - 1 - j, N) + 1 terms of A: the last output through 1 / A, the first
  // barely. laneNoise[j] is the noise gain of T_j.
  const auto truncated = [&]<class V>(size_t j, CxOf<V> back) {
    const size_t top = std::min(P - 1 - j, N);
    CxOf<V> sum{filled<V>(a[top].re), filled<V>(a[top].im)};
    for (size_t k = top; k-- > 0;) sum = sum * back + a[k];
    return sum;
  };
  // e^{-iω} over the first `end` points of a grid of `count`, by turns of e^{-iΔ}, set anew every 32 points, until
  // `body` asks no more.
  const auto turning = [](size_t count, size_t end, auto body) {
    const double step = 2 * std::numbers::pi / double(count);
    const Cx turn = phasor(-step);
    Cx back{1, 0};
    for (size_t g = 0; g < end; ++g, back = back * turn) {
      if (g % 32 == 0) back = phasor(-step * double(g));
      if (!body(g, back)) return;
    }
  };
  // Point g of that grid, as turning() forms it.
  const auto turned = [](size_t count, size_t g) {
    const double step = 2 * std::numbers::pi / double(count);
    const Cx turn = phasor(-step);
    Cx back = phasor(-step * double(g - g % 32));
    for (size_t n = 0; n < g % 32; ++n) back = back * turn;
    return back;
  };
  // The grid as turning() walks it, its points handed to `group` a vector at a time, with their e^{-iω} in lanes (the
  // last again in lanes left over) and how many they are. Those that `alone` names go to `single` by themselves, in
  // their turn. The walk ends early where `done` says so.
  // The first `held` of these points in lanes, the last again in lanes left over.
  // Formed in registers: lanes written one at a time through memory would stall the load of the whole.
  const auto inLanes = [](const Cx* points, size_t held) {
    return CxOf<Lanes>{generateLanes<Lanes>([&](size_t i) { return points[std::min(i, held - 1)].re; }),
                       generateLanes<Lanes>([&](size_t i) { return points[std::min(i, held - 1)].im; })};
  };
  const auto inGroups = [&](size_t count, size_t end, auto alone, auto single, auto group, auto done) {
    Cx pending[vectorLanes];
    size_t held = 0;
    const auto flush = [&] {
      if (!held) return;
      group(inLanes(pending, held), pending, held);
      held = 0;
    };
    turning(count, end, [&](size_t g, Cx back) {
      if (alone(g)) {
        flush();
        single(g, back);
      } else {
        pending[held++] = back;
        if (held == vectorLanes) flush();
      }
      return !done();
    });
    if (!done()) flush();
  };
  // Real taps take half the circle, ω from 0 to π, the other half mirroring it.
  const size_t around = complex ? points : 2 * points, alternating = complex ? points / 2 : points;
  const size_t walked = complex ? around : points + 1;
  // The noise gains of T_j over the grid, set to that of 1 / A, which inverseNoiseGain() gives exactly.
  double laneNoise[maxLanes] = {}, noiseScale = 0;

  // The steady state on a constant, whose outputs are 0 where B(1) is, or on an alternation, where B(-1) is. There the
  // recursion is exact if its delay elements, the sums of ±b_j over j > k, and its output are: then the road must be
  // exact too, or it errs without end against the recursion. The passes then sum zeros alone; the look-ahead sums its
  // input weights, with the input's signs, which must vanish.
  const auto representable = [](Wide<T> v) {
    using R = Real<T>;
    return R(v.re) == v.re && R(v.im) == v.im;
  };
  struct Exactness {
    bool recursion, road;
  };
  const auto exactness = [&](bool alternates) {
    bool recursion = true;
    Wide<T> d{};
    for (size_t k = N; k-- > 0;)
      recursion = recursion && representable(d = alternates ? wide(q.b(k + 1)) - d : wide(q.b(k + 1)) + d);
    const Wide<T> steady = alternates ? wide(q.b(0)) - d : wide(q.b(0)) + d;
    recursion = recursion && steady.re == 0 && steady.im == 0;
    bool road = recursion;
    for (size_t j = 0; road && !step.numerators && j < P; ++j) {
      Wide<T> sum{};
      for (size_t t = 0; t < step.count; ++t) {
        if (step.terms[t].sample != Sample::input) continue;
        const size_t w = t * P + j;
        Wide<T> weight{};
        weight.re = step.storedRe[w];
        if constexpr (complex) weight.im = step.storedIm[w];
        road = road && representable(sum = alternates && step.terms[t].offset & 1 ? sum - weight : sum + weight);
      }
      road = road && sum.re == 0 && sum.im == 0;
    }
    return Exactness{recursion, road};
  };
  const Exactness onConstant = exactness(false);
  // The alternation is weighed so where it is the sinusoid at a pole's angle: where |1/A| peaks at π.
  const double reach = 2 * std::numbers::pi / double(around);
  const auto normAt = [&](double angle) { return polynomial(a, phasor(-angle)).norm(); };
  const double atPi = polynomial(a, Cx{-1, 0}).norm();
  const Exactness onAlternation = atPi <= normAt(std::numbers::pi - reach) && atPi <= normAt(std::numbers::pi + reach)
                                      ? exactness(true)
                                      : Exactness{false, false};

  const double atZero = reciprocal(polynomial(a, Cx{1, 0})).norm();  // |1/A(0)|²
  // The powers of both roads' errors on a sinusoid e^{iωn}, at e^{-iω} = back, and |1/A(ω)|²: at one ω, or at one in
  // each lane of V, where every lane rounds as the scalar arithmetic does.
  enum Repeat { none, constant, alternation };
  // Where set, the scalar evaluation below also leaves its parts there, for a cascade to weigh: the constant's and the
  // alternation's at every evaluation of them, and the sinusoid's at its own.
  SectionParts *capture = nullptr, *atConstant = joint ? &joint->parts[0] : nullptr,
               *atAlternation = joint ? &joint->parts[2] : nullptr;
  // Lanes of which one met a zero of A clear `whole`: each must be weighed alone. At one ω that repeats, `white`
  // takes the powers of white noise there too, which share all but their gains.
  // Where `rounded` is set, the powers of the values that a directed rounding rounds are added to it, in the lanes
  // that `counted` weighs by 1.
  const auto evaluateIn = [&]<class V>(auto lanes, CxOf<V> back, Repeat repeat, bool* whole, Point* white, auto rounded,
                                       V counted) {
    constexpr bool scalar = std::same_as<V, double>, counting = !std::is_null_pointer_v<decltype(rounded)>;
    const size_t P = lanes;
    const auto count = [&](double& sum, V power) {
      if constexpr (scalar) sum += power;
      else sum += foldLanes(std::plus<>{}, power * counted);
    };
    SectionParts* const parts = repeat == constant ? atConstant : repeat == alternation ? atAlternation : capture;
    OnRepeat* const onRepeat = repeats && repeat != none ? &repeats[repeat == alternation] : nullptr;
    CxOf<V> inverse[maxLanes];         // 1 / A at ω + 2πk/P
    Cx turns[maxLanes], As[maxLanes];  // e^{-i(ω + 2πk/P)} and A there, which a repeating input weighs again
    for (size_t k = 0; k < P; ++k) {
      const CxOf<V> turn = turnedBy(back, k), A = polynomial(a, turn);
      if constexpr (scalar) {
        turns[k] = turn, As[k] = A;
        if (!(A.norm() > 0)) {
          if (white) *white = Point{0, noRoad, 1};
          return Point{0, noRoad, 1};
        }
      } else {
        if (!all(A.norm() > 0)) return *whole = false, PointOf<V>{};
      }
      inverse[k] = reciprocal(A);
    }
    const CxOf<V> B = polynomial(b, back), H = B * inverse[0];
    if constexpr (counting) count(rounded->output, H.norm()), count(rounded->numerator, B.norm());
    if constexpr (scalar) {
      if (parts) {
        parts->valid = true;
        for (size_t k = 0; k < P; ++k) parts->response[k] = (k ? polynomial(b, turns[k]) : B) * inverse[k];
      }
    }

    // The recursion: y = b0 x + d0, and d_k = (b_{k+1} x - a_{k+1} y) + d_{k+1}, each product and sum rounded.
    V recursion = b[0].norm() + H.norm();
    CxOf<V> d{filled<V>(0), filled<V>(0)};
    for (size_t k = N; k-- > 0;) {
      const CxOf<V> feedback = tapTimes(a[k + 1], H), term = b[k + 1] - feedback;
      recursion += b[k + 1].norm() + feedback.norm() + term.norm() + (d = term + d * back).norm();
      if constexpr (counting) count(rounded->recursion[k], term.norm()), count(rounded->recursion[N + k], d.norm());
    }
    if (complex) recursion *= 2;
    if constexpr (scalar) {
      if (parts) parts->recursion = recursion * (kappa * kappa * uRec * uRec);
    }

    // e^{iω offset} for every offset of the step.
    CxOf<V> powers[maxPast + 2 * maxLanes + LookAhead<float>::maxOrder + 2];
    const auto at = [&](long offset) { return powers[offset - lowest]; };
    powers[-lowest] = {filled<V>(1), filled<V>(0)};
    for (long o = -lowest; o-- > 0;) powers[o] = powers[o + 1] * back;
    for (size_t o = size_t(-lowest) + 1; o < span; ++o) powers[o] = powers[o - 1] * CxOf<V>{back.re, -back.im};

    // Each lane's systematic error, and the power of its roundings.
    CxOf<V> samples[maxTerms], E[maxLanes];
    for (size_t t = 0; t < step.count; ++t) {
      const Term& term = step.terms[t];
      samples[t] = term.sample == Sample::output      ? at(term.offset) * H
                   : term.sample == Sample::numerator ? at(term.offset) * B
                                                      : at(term.offset);
    }
    // A weight times a sample. Real taps have real weights, whose imaginary parts' products are zeros.
    const auto weighed = [&](double re, double im, CxOf<V> s) {
      if constexpr (complex) return CxOf<V>{re * s.re - im * s.im, re * s.im + im * s.re};
      else return CxOf<V>{re * s.re, re * s.im};
    };
    V arith[maxLanes];
    const double again = step.roundings - 1;
    // Two lanes at a time, their sums in registers, so that each waits on its own sums alone. P is even.
    constexpr size_t pair = 2;
    for (size_t j = 0; j < P; j += pair) {
      CxOf<V> e[pair], sum[pair];
      V power[pair];
      for (size_t l = 0; l < pair; ++l) e[l] = sum[l] = {filled<V>(0), filled<V>(0)}, power[l] = filled<V>(0);
      for (size_t t = 0, w = j; t < step.count; ++t, w += P) {
        const CxOf<V> s = samples[t];
        for (size_t l = 0; l < pair; ++l) {
          e[l] = e[l] + weighed(step.errorRe[w + l], step.errorIm[w + l], s);
          const CxOf<V> v = weighed(step.storedRe[w + l], step.storedIm[w + l], s);
          sum[l] = sum[l] + v;
          power[l] += again * v.norm() + sum[l].norm();
          if constexpr (counting) count(rounded->sums[w + l], sum[l].norm());
        }
      }
      for (size_t l = 0; l < pair; ++l) E[j + l] = e[l], arith[j + l] = complex ? power[l] * 2 : power[l];
    }
    // The numerators' own roundings, where the road sums them.
    V numerator = filled<V>(0);
    if (step.numerators) {
      CxOf<V> sum{filled<V>(0), filled<V>(0)};
      for (size_t k = N + 1; k-- > 0;) {
        const CxOf<V> v = tapTimes(b[k], at(-long(k)));
        numerator += v.norm() + (sum = sum + v).norm();
        if constexpr (counting) count(rounded->numerators[k], sum.norm());
      }
      if (complex) numerator *= 2;
    }
    if constexpr (scalar) {
      if (parts) {
        parts->recursion += kappa * kappa * uRoad * uRoad * numerator;
        for (size_t j = 0; j < P; ++j) parts->lanes[j] = kappa * kappa * uRoad * uRoad * arith[j] / double(P);
      }
    }

    // The residuals of the lanes' systematic errors, and their components.
    CxOf<V> q[maxLanes];
    for (size_t j = 0; j < P; ++j) {
      CxOf<V> r = E[j];
      for (size_t k = 1; k <= std::min(j, N); ++k) r = r + tapTimes(a[k], E[j - k]);
      q[j] = r * at(-long(j));
    }
    V systematic = filled<V>(0);
    for (size_t k = 0; k < P; ++k) {
      CxOf<V> Q{filled<V>(0), filled<V>(0)};
      for (size_t j = 0; j < P; ++j) Q = Q + turnedBy(q[j], k * j % P);
      systematic += (Q * (1.0 / double(P))).norm() * inverse[k].norm();
      if constexpr (scalar) {
        if (parts) parts->residue[k] = Q * (1.0 / double(P)) * inverse[k];
        if (onRepeat) onRepeat->lanes = P, onRepeat->residue[k] = Q * (1.0 / double(P)) * inverse[k];
      }
    }
    // The powers for an input that repeats so, or for white noise.
    const auto powersFor = [&](Repeat repeat) {
      // An alternation's residual repeats every two samples, and lies at 0 and π alike.
      double recursionGain = noiseGain * noiseGain;
      if constexpr (scalar) {
        recursionGain = repeat == constant      ? inverse[0].norm()
                        : repeat == alternation ? (inverse[0].norm() + atZero) / 2
                                                : recursionGain;
      }
      // The roundings of the lanes, each through its own transfer; where the input repeats, so do they.
      V arithmetic = numerator * recursionGain;
      double components[maxLanes] = {};  // a constant's or an alternation's, at ω + 2πk/P
      for (size_t j = 0; j < P; ++j) {
        V gain = filled<V>(laneNoise[j] * noiseScale);
        if constexpr (scalar) {
          if (repeat != none) {
            gain = 0;
            for (size_t k = 0; k < P; ++k) {
              const double part = ((P - 1 - j >= N ? As[k] : truncated(j, turns[k])) * inverse[k]).norm() / double(P);
              gain += part, components[k] += arith[j] * part / double(P);
            }
          }
        }
        arithmetic += arith[j] * gain / double(P);
      }
      arithmetic *= kappa * kappa * uRoad * uRoad;
      if constexpr (scalar) {
        if (repeat != none && (parts || onRepeat)) {
          // The numerators' roundings repeat with the input, and pass 1 / A at its angle.
          components[0] += numerator * inverse[0].norm();
          for (size_t k = 0; k < P; ++k) {
            const double power = components[k] * (kappa * kappa * uRoad * uRoad);
            if (parts) parts->arithmetic[k] = power;
            if (onRepeat) onRepeat->arithmetic[k] = power;
          }
        }
      }
      const V stored = kappa * kappa * uStored * uStored * H.norm();
      if (step.storedFeedback) {
        // Each run of maxBlockLen samples takes its last N outputs back rounded: output n - k enters the delay
        // elements d_0 .. d_{k-1} times a_k, a residual that 1 / A carries on as any other.
        double weight = 0;
        for (size_t k = 1; k <= N; ++k) weight += double(k) * a[k].norm();
        arithmetic += kappa * kappa * uStored * uStored * H.norm() * weight / double(maxBlockLen) * recursionGain;
      }
      V road = systematic + arithmetic + stored,
        plain = recursion * (kappa * kappa * uRec * uRec * recursionGain) + stored;
      if constexpr (counting) {
        if (repeat == none) count(rounded->random[0], arithmetic + stored), count(rounded->random[1], plain);
      }
      if constexpr (scalar) {
        // A constant or an alternation that the filter stops may leave the recursion exact: see above. Floats
        // narrower than the taps store a steady residue below half their unit of the input as the zeros they are.
        const Exactness exact = repeat == constant ? onConstant : repeat == alternation ? onAlternation : Exactness{};
        if (exact.recursion) plain = stored + uStored * uStored / 4, road = exact.road ? stored : road;
        if (!(road < noRoad && plain < noRoad)) return Point{0, noRoad, 1};  // NaN too
        return Point{inverse[0].norm(), road, plain};
      } else {
        const auto finite = (road < noRoad) & (plain < noRoad);  // not NaN either
        return PointOf<V>{finite ? inverse[0].norm() : filled<V>(0), finite ? road : filled<V>(noRoad),
                          finite ? plain : filled<V>(1)};
      }
    };
    if constexpr (scalar) {
      if (white) *white = powersFor(none);
    }
    return powersFor(repeat);
  };
  // The passes' lanes, four or two for complex doubles, as constants, over which the loops unroll.
  const auto evaluateWith = [&]<class V>(CxOf<V> back, Repeat repeat, bool* whole, Point* white, auto rounded,
                                         V counted) {
    if (P == 4) return evaluateIn(std::integral_constant<size_t, 4>{}, back, repeat, whole, white, rounded, counted);
    if (P == 2) return evaluateIn(std::integral_constant<size_t, 2>{}, back, repeat, whole, white, rounded, counted);
    return evaluateIn(P, back, repeat, whole, white, rounded, counted);
  };
  const auto evaluate = [&]<class V>(CxOf<V> back, Repeat repeat, bool* whole = nullptr, Point* white = nullptr) {
    return evaluateWith(back, repeat, whole, white, nullptr, filled<V>(1));
  };

  if (joint) {
    capture = &joint->parts[1];
    evaluate(joint->back, none);
    capture = nullptr;
  }

  // The bound: where it leaves room under the line beside the constant and the alternation, the grid cannot reach it.
  double gridNoise = 0;
  // |1/A|², then |T_j|² for each lane.
  const auto noiseAt = [&]<class V>(CxOf<V> back, V* gains) {
    const CxOf<V> A = polynomial(a, back), inverse = reciprocal(A);
    gains[0] = inverse.norm();
    // A lane whose truncation keeps every term of A forms A again; the last keeps a_0 = 1 alone, and forms 1 / A.
    const V whole = (A * inverse).norm();
    for (size_t j = 0; j < P; ++j)
      gains[j + 1] = P - 1 - j >= N ? whole : j == P - 1 ? gains[0] : (truncated(j, back) * inverse).norm();
  };
  const auto addNoise = [&](double weight, auto gain) {
    gridNoise += weight * gain(0);
    for (size_t j = 0; j < P; ++j) laneNoise[j] += weight * gain(j + 1);
  };
  // Real taps take ω from 0 to π, the ends weighing half.
  inGroups(
      around, walked, [&](size_t g) { return !complex && (!g || g == points); },
      [&](size_t, Cx back) {
        double gains[maxLanes + 1];
        noiseAt(back, gains);
        addNoise(0.5, [&](size_t j) { return gains[j]; });
      },
      [&](CxOf<Lanes> backs, const Cx*, size_t held) {
        Lanes gains[maxLanes + 1];
        noiseAt(backs, gains);
        // Each sum in its points' order, in a register.
        for (size_t j = 0; j <= P; ++j) {
          double& total = j ? laneNoise[j - 1] : gridNoise;
          double sum = total;
          for (size_t i = 0; i < held; ++i) sum += gains[j][i];
          total = sum;
        }
      },
      [] { return false; });
  noiseScale = noiseGain * noiseGain / gridNoise;
  double laneGain[maxLanes];  // over G
  for (size_t j = 0; j < P; ++j) laneGain[j] = laneNoise[j] / gridNoise;

  // The powers of the mean errors of a directed rounding on white noise of unit power: of the road, and of the
  // recursion. See "The mean of a directed rounding" above.
  const auto meanErrors = [&](const RoundedPowers& rounded) {
    const auto rms = [&](double sum) { return sqrtOne(sum / double(rounded.points)); };
    const double scale = meanRounding, H = rms(rounded.output), B = rms(rounded.numerator);
    // Only roundings that can err count: a product by 0 or by a power of two, and a sum or a difference with nothing
    // to add or take away, are exact. The white roundings above count them all, as they always have.
    const auto magnitude = [](Cx v) { return sqrtOne(v.norm()); };
    // Whether a product by v rounds: by 0 or by a power of two it is exact.
    const auto rounds = [](Cx v) {
      return v.im != 0 || (v.re != 0 && (std::bit_cast<uint64_t>(v.re) & ((uint64_t(1) << 52) - 1)) != 0);
    };
    // Lane j's: its products, where rounded apart, and its partial sums.
    double lanes[maxLanes] = {};
    bool started[maxLanes] = {};
    for (size_t t = 0; t < step.count; ++t) {
      const Sample kind = step.terms[t].sample;
      const double sample = kind == Sample::output ? H : kind == Sample::numerator ? B : 1;
      for (size_t j = 0; j < P; ++j) {
        const size_t w = t * P + j;
        const Cx weight{step.storedRe[w], step.storedIm[w]};
        if (weight.norm() == 0) continue;
        // The first is one rounding of its product; each after it, its product where rounded apart, and its sum.
        const double product = rounds(weight) ? magnitude(weight) * sample : 0;
        lanes[j] += started[j] ? (step.roundings - 1) * product + rms(rounded.sums[w]) : product;
        started[j] = true;
      }
    }
    // The passes' own numerators, b_N x first, and the recursion's roundings, as above.
    double numerators = 0;
    bool summing = false;
    for (size_t k = N + 1; step.numerators && k-- > 0;) {
      if (b[k].norm() == 0) continue;
      numerators += (rounds(b[k]) ? magnitude(b[k]) : 0) + (summing ? rms(rounded.numerators[k]) : 0);
      summing = true;
    }
    // The recursion's d_k = (b_{k+1} x - a_{k+1} y) + d_{k+1} takes away the rounding of a_{k+1} y, and its mean.
    double recursion = (rounds(b[0]) ? magnitude(b[0]) : 0) + (N ? H : 0);
    for (size_t k = 0; k < N; ++k) {
      const bool byB = b[k + 1].norm() > 0, byA = a[k + 1].norm() > 0;
      recursion += (rounds(b[k + 1]) ? magnitude(b[k + 1]) : 0) - (rounds(a[k + 1]) ? magnitude(a[k + 1]) * H : 0) +
                   (byB && byA ? rms(rounded.recursion[k]) : 0) + (k + 1 < N ? rms(rounded.recursion[N + k]) : 0);
    }
    const double stored = scale * uStored * H;
    // The lanes' mean errors repeat every step: their components at 2πk/P pass T_j there. The numerators', the
    // recursion's and the stored outputs' lie at 0.
    const Cx atOne = reciprocal(polynomial(a, Cx{1, 0}));
    double road = 0;
    for (size_t k = 0; k < P; ++k) {
      const Cx inverse = reciprocal(polynomial(a, unity[k]));
      Cx component = k ? Cx{0, 0} : atOne * (scale * uRoad * numerators) + Cx{stored, 0};
      for (size_t j = 0; j < P; ++j) {
        const Cx through = P - 1 - j >= N ? Cx{1, 0} : truncated(j, unity[k]) * inverse;
        component = component + through * unity[k * j % P] * (scale * uRoad * lanes[j] / double(P));
      }
      road += component.norm();
    }
    return std::pair{road, (atOne * (scale * uRec * recursion) + Cx{stored, 0}).norm()};
  };
  // Rounded upward or downward, the noise's roundings have a mean part, which the bound does not hold: the grid weighs
  // it.
  RoundedPowers* const rounded = step.means;
  if (rounded) {
    rounded->points = 0, rounded->output = rounded->numerator = rounded->random[0] = rounded->random[1] = 0;
    std::fill_n(rounded->sums, step.count * P, 0.0);
    std::fill_n(rounded->recursion, 2 * N, 0.0);
    std::fill_n(rounded->numerators, N + 1, 0.0);
  }
  const double bound = rounded ? noRoad : sqrtOne(ratioBoundSquared(q, step, noiseGain, halved, laneGain, budget)),
               margin = keepLine * (1 - 0x1p-8);
  if (bound < margin) {
    const auto ratio = [](Point p) { return p.road > 0 ? sqrtOne(p.road / p.plain) : 0; };
    const double repeated = std::max(ratio(evaluate(turned(around, 0), constant)),
                                     ratio(evaluate(turned(around, alternating), alternation)));
    // The grid takes both points, and its noise is a mean of its points' ratios.
    if (repeated < margin) return std::max(repeated, bound);
    if (!(repeated < keepLine)) return repeated < noRoad ? repeated : noRoad;
  }

  // The grid, each point kept until the next tells whether it is a peak of |1/A|, at a pole's angle. Two poles
  // nearer each other than to the circle, as a pair by 0 or π, make one peak between them there; on the circle of
  // radius 1 - 1.5 spacing, within half a spacing of the slowest poles, they stand apart, and a peak of |1/A| there
  // counts too. A peak is weighed again half a step to either side, where it may lie.
  double worst = 0, roadPower = 0, plainPower = 0;
  // The last point, and |1/A|² at the one before it, on the circle and on the circle within it.
  struct Window {
    double before = -1, nearBefore = -1;
    Point last{-1, 0, 1};
    double lastNear = -1;
    Cx lastBack{};
  } window;
  const Cx half = phasor(-std::numbers::pi / double(around));
  Cx inner[maxPast + 2];  // a_k (1 - 1.5 spacing)^-k: A there, at e^{-iω} over the radius
  double power = 1;
  for (size_t k = 0; k <= N; ++k, power /= 1 - 1.5 * spacing) inner[k] = a[k] * power;
  const auto ratio = [](Point p) { return p.road > 0 ? sqrtOne(p.road / p.plain) : 0; };
  const auto peaks = [](double before, double at, double after) { return at >= before && at >= after && at >= 0; };
  // The points beside the peaks, weighed a vector at a time: only the largest of their ratios counts.
  Cx sides[vectorLanes];
  size_t sidesHeld = 0;
  const auto weighSides = [&] {
    if (!sidesHeld) return;
    bool whole = true;
    const PointOf<Lanes> group = evaluate(inLanes(sides, sidesHeld), none, &whole);
    for (size_t i = 0; i < sidesHeld; ++i)
      worst = std::max(worst,
                       ratio(whole ? Point{group.gain[i], group.road[i], group.plain[i]} : evaluate(sides[i], none)));
    sidesHeld = 0;
  };
  // Whether the last point is a peak, now that this one follows it, with |1/A|² on the inner circle `near`. A window
  // of the caller's own keeps it in registers.
  const auto judgeIn = [&](Window& w, Point point, double near, Cx back) {
    if (peaks(w.before, w.last.gain, point.gain) || peaks(w.nearBefore, w.lastNear, near)) {
      const Cx at = w.lastBack;
      for (Cx side : {at * half, at * Cx{half.re, -half.im}}) {
        sides[sidesHeld++] = side;
        if (sidesHeld == vectorLanes) weighSides();
      }
      worst = std::max(worst, ratio(w.last));
    }
    w.before = w.last.gain, w.nearBefore = w.lastNear, w.last = point, w.lastNear = near, w.lastBack = back;
  };
  const auto judge = [&](Point point, double near, Cx back) { judgeIn(window, point, near, back); };
  // The walk, where `counts` also takes the powers that the mean of a directed rounding needs: a RoundedPowers, or
  // nullptr where the caller rounds to nearest or toward zero, whose walk takes the same steps as ever.
  const auto walk = [&](auto counts) {
    constexpr bool counting = !std::is_null_pointer_v<decltype(counts)>;
    // White noise repeats nothing: at the points of the constant and the alternation it takes the powers of a
    // sinusoid. At the constant's, those are also the powers of a constant with noise on it, which leaves the
    // recursion's roundings white and the road's residue the constant's: their ratio counts too.
    const auto take = [&](Point point, Point white, Cx back, Repeat repeat) {
      roadPower += white.road, plainPower += white.plain;
      if constexpr (counting) ++counts->points;
      if (repeat != none) worst = std::max({worst, ratio(point), repeat == constant ? ratio(white) : 0.0});
      judge(point, 1 / polynomial(inner, back).norm(), back);
    };
    // Real taps take ω from 0 to π. The points of no repeating input are weighed a vector at a time, and taken in
    // their order.
    inGroups(
        around, walked, [&](size_t g) { return !g || g == alternating; },
        [&](size_t g, Cx back) {
          const Repeat repeat = g == 0 ? constant : alternation;
          Point white;
          const Point point = evaluateWith(back, repeat, nullptr, &white, counts, 1.0);
          take(point, white, back, repeat);
        },
        [&](CxOf<Lanes> backs, const Cx* pending, size_t held) {
          bool whole = true;
          Lanes counted = splat<Lanes>(1.0);
          if constexpr (counting) counted = generateLanes<Lanes>([&](size_t i) { return i < held ? 1.0 : 0.0; });
          const PointOf<Lanes> group = evaluateWith(backs, none, &whole, nullptr, counts, counted);
          if (whole) {
            if constexpr (counting) counts->points += held;
            // As take() does, in registers.
            const Lanes near = 1.0 / polynomial(inner, backs).norm();
            double road = roadPower, plain = plainPower;
            Window w = window;
            for (size_t i = 0; i < held; ++i) {
              const Point point{group.gain[i], group.road[i], group.plain[i]};
              road += point.road, plain += point.plain;
              judgeIn(w, point, near[i], pending[i]);
            }
            roadPower = road, plainPower = plain, window = w;
          } else {
            for (size_t i = 0; i < held; ++i) {
              const Point point = evaluateWith(pending[i], none, nullptr, nullptr, counts, 1.0);
              take(point, point, pending[i], none);
            }
          }
        },
        // A ratio past the line decides: the rest could only raise the largest.
        [&] { return !(worst < keepLine); });
  };
  if (rounded) walk(rounded);
  else walk(nullptr);
  if (!(worst < keepLine)) return worst < noRoad ? worst : noRoad;
  // The last point, π or just below 2π, has one neighbour.
  judge({-1, 0, 1}, -1, {});
  weighSides();
  // White noise: all of them at once, with the mean errors of a directed rounding, of one sign for every point.
  if (rounded) {
    const auto [road, plain] = meanErrors(*rounded);
    const double points = double(rounded->points), spread = meanSpread / (kappa * kappa);
    roadPower += points * road + spread * rounded->random[0],
        plainPower += points * plain + spread * rounded->random[1];
  }
  worst = std::max(worst, sqrtOne(roadPower / plainPower));
  return worst < noRoad ? worst : noRoad;  // NaN too
}

/// The weights of the passes of section s, from its recursion table: those of the N outputs before a step, then
/// those of its numerators, in each of its outputs.
template <class T>
void passesStep(const State<T>& state, size_t s, Step& step) {
  const Section<T> q = state.numBq ? state.biquad(s) : state.section();
  const size_t N = q.order;
  const Exact<T> exact(q);
  const TableValue<T>* table = state.table(s);
  step.lanes = std::same_as<T, ZepsComplex64f> ? 2 : 4;
  step.count = 0;
  step.numerators = true;
  const auto past = [&](size_t j, size_t i) {
    if constexpr (std::same_as<T, ZepsComplex64f>) return table[2 * i + j];
    else if constexpr (ComplexElement<T>) return T{table[16 * i + 2 * j], table[16 * i + 2 * j + 1]};
    else return table[4 * i + j];
  };
  // The weight of w(m + k) in y(m + j), k <= j.
  const auto numerator = [&](size_t j, size_t k) {
    if constexpr (std::same_as<T, ZepsComplex64f>) return k == j ? T{1, 0} : T{-q.a(1).re, -q.a(1).im};
    else if constexpr (ComplexElement<T>) return k == j ? T{1, 0} : past(j, N + k);
    else return k == 3 ? T(1) : past(j, N + k);
  };
  for (size_t i = 0; i < N; ++i) {
    const size_t t = step.add(Sample::output, -long(i) - 1);
    Wide<T> weights[maxLanes];
    exact.past(i, step.lanes, weights);
    for (size_t j = 0; j < step.lanes; ++j) setWeight(step, t, j, past(j, i), weights[j]);
  }
  for (size_t k = 0; k < step.lanes; ++k) {
    const size_t t = step.add(Sample::numerator, long(k));
    for (size_t j = k; j < step.lanes; ++j) setWeight(step, t, j, numerator(j, k), exact.h[j - k]);
  }
}

/// The weights of a look-ahead: those of its inputs, then those of its past outputs, both oldest first.
template <class T>
void lookAheadStep(const LookAhead<T>& stage, Section<T> q, Step& step) {
  const size_t depth = stage.depth(), W = width<T>, terms = 2 * depth + W;
  const T* weights = stage.weights();
  const Exact<T> exact(q);
  step.lanes = W;
  step.count = 0;
  step.numerators = false;
  step.roundings = 1;
  for (size_t term = 0; term < terms; ++term) {
    const bool input = term < depth + W;
    const long offset = input ? long(term) - long(depth) : long(term) - long(terms);
    const size_t t = step.add(input ? Sample::input : Sample::output, offset);
    Wide<T> exactWeights[maxLanes];
    if (input) {
      for (size_t n = 0; n < W; ++n) exactWeights[n] = exact.input(n, offset);
    } else {
      exact.past(size_t(-offset) - 1, W, exactWeights);
    }
    for (size_t n = 0; n < W; ++n) setWeight(step, t, n, weights[term * W + n], exactWeights[n]);
  }
}

/// The unit roundoff of the data's floats, where they are narrower than the taps; 0 for integers, whose scale the
/// state does not know.
template <class T>
double storedRoundoff(const State<T>& state) {
  if constexpr (std::same_as<Real<T>, double>)
    return state.id == idOf<T, Single<T>>(state.structure) ? unitRoundoff<float> : 0;
  else return 0;
}

/// e^{-iω} at the angle of the pole of largest radius of a biquad cascade, as the sinusoid that it rings with.
template <class T>
Cx slowestAngle(const State<T>& state) {
  double radius = -1;
  Cx back{1, 0};
  for (size_t s = 0; s < state.numBq; ++s) {
    const Section<T> q = state.biquad(s);
    // The roots of z² + a1 z + a2: (-a1 ± sqrt(a1² - 4 a2)) / 2.
    const Cx a1 = cx(q.a(1)), a2 = cx(q.a(2)), d = a1 * a1 - a2 * 4.0;
    const double size = sqrtOne(d.norm());
    const Cx root{sqrtOne((size + d.re) / 2), (d.im < 0 ? -1 : 1) * sqrtOne(std::max(0.0, (size - d.re) / 2))};
    for (const Cx z : {(root - a1) * 0.5, (Cx{} - root - a1) * 0.5}) {
      const double r = z.norm();
      if (r > radius && r > 0) radius = r, back = Cx{z.re, -z.im} * (1 / sqrtOne(r));
    }
  }
  return back;
}

/// The fields of MXCSR that decide how a value rounds: its rounding, and the flushing of subnormals.
constexpr uint32_t roundingFields = mxcsr::rounding | mxcsr::flushToZero | mxcsr::denormalsAreZero;

/// The rule in round to nearest, without flushing, whatever the caller's mode.
template <class Body>
bool inPlainMode(Body body) {
  return withMxcsr(mxcsr::toNearest, roundingFields, body);
}

/// The most sections that a cascade of biquads may have on the passes.
constexpr size_t maxSections = maxBlockLen / 4;

/// The most delay elements of a filter whose road the runs weigh: a section's, or a cascade's on the passes.
constexpr size_t maxDelays = std::max(maxPast, 2 * maxSections);

/// Biquad s of a cascade, as a section of order 2.
template <class T>
Section<T> biquadOf(Cascade<T> cascade, size_t s) {
  return {2, cascade.taps + tapsPerBiquad * s, nullptr, cascade.stepOrder};
}

/// The numerator at 1, B(1) = Σ b_k, or at -1, B(-1) = Σ (-1)^k b_k; with Σ |b_k| in `size` where asked for.
template <class T>
Wide<T> numeratorAt(Section<T> q, bool alternating, long double* size = nullptr) {
  Wide<T> b{};
  for (size_t k = 0; k <= q.order; ++k) {
    const Wide<T> tap = wide(q.b(k));
    b = alternating && k % 2 ? b - tap : b + tap;
    if (size) *size += sqrtOne(double(tap.re * tap.re + tap.im * tap.im));
  }
  return b;
}

/// The steady output of a step of ones, B(1) / A(1) of the stored taps, section after section; or of an alternation
/// of signs at its even samples, B(-1) / A(-1).
template <class T>
Wide<T> steadyOutput(Section<T> q, bool alternating) {
  const Wide<T> b = numeratorAt(q, alternating);
  Wide<T> a{};
  a.re = 1;
  for (size_t k = 1; k <= q.order; ++k) a = alternating && k % 2 ? a - wide(q.a(k)) : a + wide(q.a(k));
  if constexpr (ComplexElement<T>) {
    const long double norm = a.re * a.re + a.im * a.im;
    return {(b.re * a.re + b.im * a.im) / norm, (b.im * a.re - b.re * a.im) / norm};
  } else {
    return {b.re / a.re};
  }
}

template <class T>
Wide<T> steadyOutput(Cascade<T> cascade, bool alternating) {
  Wide<T> gain{};
  gain.re = 1;
  for (size_t s = 0; s < cascade.numBq; ++s) gain = gain * steadyOutput(biquadOf(cascade, s), alternating);
  return gain;
}

/// Whether the numerator at -1 is within the rounding of its taps of 0: the section stops an alternation as far as
/// its taps can tell. A cascade stops it where its first section does, before any other section meets it.
template <class T>
bool stopsUpToItsTaps(Section<T> q) {
  long double size = 0;
  const Wide<T> b = numeratorAt(q, true, &size);
  return double(b.re * b.re + b.im * b.im) <= unitRoundoff<Real<T>> * unitRoundoff<Real<T>> * double(size * size);
}
template <class T>
bool stopsUpToItsTaps(Cascade<T> cascade) {
  return cascade.numBq && stopsUpToItsTaps(biquadOf(cascade, 0));
}

template <class T>
size_t delaysOf(Section<T> q) {
  return q.order;
}
template <class T>
size_t delaysOf(Cascade<T> cascade) {
  return 2 * cascade.numBq;
}

template <class T>
double squaredMagnitude(Wide<T> v) {
  return double(v.re * v.re + v.im * v.im);
}

/// What the outputs of a step of ones are weighed against: its steady output H(1), split into doubles so that each
/// output's error is exact but for its last rounding, and whether a caller receives floats of the outputs; or those
/// of an alternation, H(-1) at its even samples and -H(-1) at its odd ones.
struct Steady {
  double hi[2] = {}, lo[2] = {};
  bool floats = false, alternating = false;
};

/// The power of the errors of n outputs against their steady value, as a caller receives them; n is a multiple of 4.
template <class T>
double errorPower(const T* y, size_t n, const Steady& steady) {
  // Four values at a time: the parts of one sample or more, each against its part of the steady value.
  using V = Vec<double>;
  constexpr size_t parts = partsOf<T>;
  const V hi = generateLanes<V>([&](size_t l) { return steady.hi[l % parts]; });
  const V lo = generateLanes<V>([&](size_t l) { return steady.lo[l % parts]; });
  // An alternation's odd samples, of every run from an even one, are negated: so are their errors.
  const V sign = generateLanes<V>([&](size_t l) { return steady.alternating && l / parts % 2 ? -1.0 : 1.0; });
  const auto* v = reinterpret_cast<const Real<T>*>(y);
  V sums{};
  for (size_t i = 0; i < n * parts; i += 4) {
    V value;
    if constexpr (std::same_as<Real<T>, float>) {
      value = toFloating<double>(load<4>(v + i));
    } else {
      value = load<4>(v + i);
      if (steady.floats) value = toFloating<double>(toFloats(value));
    }
    const V error = (value * sign - hi) - lo;
    sums += error * error;
  }
  return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

/// A sample of a cascade's passes whose outputs are not finite, as those of a filter that overflows, in units of the
/// count of one whose outputs are: the cascade then filters each run again, one section at a time, to spare the
/// outputs before the first that is not finite. For float taps that took up to 3 counts in runs of 1024 samples and
/// 3.2 in the shortest runs of the starts, for complex floats 2.6; for doubles, and for sections, whose repair sums
/// one group of four outputs again, no longer than a finite sample.
template <class T>
constexpr double unfinitePasses = std::same_as<Real<T>, float> ? 3.25 : 1;

/// `count` ones of T, or an alternation of signs from 1.
template <class T>
void fillRepeat(T* x, size_t count, bool alternating) {
  for (size_t i = 0; i < count; ++i) {
    const Real<T> one = alternating && i % 2 ? -1 : 1;
    if constexpr (ComplexElement<T>) x[i] = T{one, 0};
    else x[i] = one;
  }
}

/// The steady error power on a step of ones, or on the alternation that `steady` names, of a filter that
/// advance(outputs) takes `run` samples further, and whose `delays` values at `line` decide all that follows, run from
/// where it starts: the mean over the runs that repeat once those values do, or else over as many samples again as it
/// took to settle; negative where the budget cannot afford it. A sample of a cascade's passes, where `repairs`, counts
/// as the budget's `unfinite` says, which the first run whose outputs are not finite raises to unfinitePasses, and
/// that run too. See "The step of ones" above.
template <class T, size_t run, class Advance>
double steadyError(T* line, size_t delays, Advance advance, double perSample, const Steady& steady, double spacing,
                   RoadBudget& budget, bool repairs = false) {
  constexpr size_t maxDeciding = std::max(LookAhead<T>::margin, 2 * maxSections);
  alignas(vectorBytes) T outputs[run];
  T before[maxDeciding], kept[maxDeciding] = {};
  const double settle = 2 * logOne(unitRoundoff<Real<T>>) / logOne(1 - spacing);
  // Bit for bit, so that a signed zero or a NaN repeats only as itself.
  const auto same = [delays](const T* a, const T* b) {
    using Bits = std::conditional_t<sizeof(Real<T>) == 8, uint64_t, uint32_t>;
    const auto* x = reinterpret_cast<const Real<T>*>(a);
    const auto* y = reinterpret_cast<const Real<T>*>(b);
    Bits apart = 0;
    for (size_t i = 0; i < delays * partsOf<T>; ++i) apart |= std::bit_cast<Bits>(x[i]) ^ std::bit_cast<Bits>(y[i]);
    return apart == 0;
  };
  // The values at `line` after run `keptAt`, kept anew after 1, 2, 4, 8 ... runs, and the powers of the runs since:
  // every run's work is in the budget.
  size_t keptAt = 0;
  double sum = 0, since = 0;
  for (size_t r = 1, n = 0, measured = 0;; ++r, n += run) {
    const double cost = perSample * double(run) * (repairs ? budget.unfinite : 1);
    if (budget.spent + cost > maxWork) return -1;
    budget.spent += cost;
    std::copy_n(line, delays, before);
    advance(outputs);
    // The values that began the run, or the ones kept, end it: the runs since repeat for ever.
    const double each = errorPower(outputs, run, steady);
    if (repairs && !(each < noRoad) && budget.unfinite == 1) {
      budget.unfinite = unfinitePasses<T>;
      budget.spent += cost * (budget.unfinite - 1);
    }
    if (same(line, before)) return each / double(run);
    since += each;
    if (same(line, kept)) return since / double((r - keptAt) * run);
    if (r == 2 * keptAt || !keptAt) std::copy_n(line, delays, kept), keptAt = r, since = 0;
    if (double(n) < settle) continue;
    sum += each, measured += run;
    if (!(double(measured) < settle)) return sum / double(measured);
  }
}

/// body() in the rounding and flushing of `controls`.
template <class Body>
void inControls(uint32_t controls, Body body) {
  withMxcsr(controls & roundingFields, roundingFields, body);
}

/// At least the largest squared magnitude of n outputs: that of their largest part, for each part.
template <class T>
double peakOf(const T* y, size_t n) {
  using V = Vec<Real<T>>;
  const auto larger = [](auto a, auto b) { return max(a, b); };
  const auto step = [](V peak, V v) { return max(abs(v), peak); };  // NaN leaves it
  const double peak = foldLanes(larger, reduce<lanesOf<V>, Padding::Zeros>(V{}, step, larger, n * partsOf<T>,
                                                                           reinterpret_cast<const Real<T>*>(y)));
  return peak * peak * double(partsOf<T>);
}

/// The steady error powers on a step of ones, or on the alternation that `steady` names, from a zero delay line, of the
/// plain recursion; of the state's look-ahead; and of its passes, in runs of maxBlockLen as a long call takes them. The
/// roads' runs leave in `peak` the largest squared magnitude of their outputs. Each filters in the rounding and
/// flushing of `controls`, and takes a frame of its own, which only it needs.
template <class T, class Filter>
[[gnu::noinline]] double recursionSteadyError(Filter filter, double perSample, const Steady& steady, double spacing,
                                              RoadBudget& budget, uint32_t controls) {
  constexpr size_t run = 64;
  T dlyLine[maxDelays + 1] = {}, x[run];
  fillRepeat(x, run, steady.alternating);
  filter.dlyLine = dlyLine;
  return steadyError<T, run>(
      dlyLine, delaysOf(filter), [&](T* y) { inControls(controls, [&] { recurse(filter, x, y, run); }); }, perSample,
      steady, spacing, budget);
}

template <class T>
[[gnu::noinline]] double lookAheadSteadyError(const LookAhead<T>& stage, double perSample, const Steady& steady,
                                              double spacing, RoadBudget& budget, double& peak, uint32_t controls) {
  // Its steps keep their place in the stream, and its last outputs decide all that follows.
  constexpr size_t run = 64, margin = LookAhead<T>::margin;
  T zeros[LookAhead<T>::maxOrder] = {}, xHist[margin], yHist[margin] = {};
  alignas(vectorBytes) T x[margin + run + margin], y[margin + run + margin];
  LookAhead<T> trial = stage.trial(zeros, xHist, yHist);
  const auto advance = [&](T* outputs) {
    fillRepeat(x + margin, run, steady.alternating);
    inControls(controls, [&] { trial.run(x + margin, y + margin, run); });
    std::copy_n(y + margin, run, outputs);
    peak = std::max(peak, peakOf(outputs, run));
  };
  return steadyError<T, run>(yHist, stage.depth() + width<T>, advance, perSample, steady, spacing, budget);
}

template <class T>
[[gnu::noinline]] double passesSteadyError(const State<T>& state, double perSample, const Steady& steady,
                                           double spacing, RoadBudget& budget, double& peak, uint32_t controls) {
  constexpr size_t run = maxBlockLen;
  T line[2 * maxSections] = {};
  State<T> trial = state;
  trial.dlyLine = line;
  // In place, on the repeating input.
  const auto advance = [&](T* outputs) {
    fillRepeat(outputs, run, steady.alternating);
    inControls(controls, [&] { inPasses(trial, outputs, outputs, run); });
    peak = std::max(peak, peakOf(outputs, run));
  };
  return steadyError<T, run>(line, state.numBq ? 2 * state.numBq : state.order, advance, perSample, steady, spacing,
                             budget, state.numBq > 0);
}

/// What a sample of the recursion, or of a road, counts for each delay element, in ns beside its 7: see "The cost"
/// above. The passes of a cascade of doubles take the most of the real roads.
template <class T, class Filter>
constexpr double perDelayOf(bool road) {
  if constexpr (ComplexElement<T>) return std::same_as<Real<T>, float> ? 1.1 : 1.4;
  else if constexpr (std::same_as<Real<T>, float>) return 0.25;
  else return road && std::same_as<Filter, Cascade<T>> ? 0.65 : 0.35;
}

/// A sample of the recursion, or of a road, in terms of the budget.
template <class T, class Filter>
double perSampleOf(Filter filter, bool road) {
  return 1 + double(delaysOf(filter)) * perDelayOf<T, Filter>(road) / 7;
}

/// Whether a caller receives the outputs as floats, of double taps on data narrower than them.
template <class T>
bool receivesFloats(const Step& step) {
  return std::same_as<Real<T>, double> && step.storedRoundoff == unitRoundoff<float>;
}

/// Whether a road that the rule keeps keeps it too against the recursion's own steady error on a step of ones, or on
/// the alternation that `input` names, where that could take it away; both run in the rounding of `controls`. See "The
/// step of ones" above.
template <template <class> class Filter, class T>
bool keepsOnRepeat(Filter<T> filter, const OnRepeat& input, const Step& step, RoadBudget& budget, const State<T>& state,
                   const LookAhead<T>* stage, uint32_t controls) {
  // A look-ahead in double precision of float taps stores floats, as the recursion that it replaces rounds.
  if (step.recursionRoundoff > step.roadRoundoff) return true;
  const ScopedX87 nearest(0, ScopedX87::rounding);
  return isolated([&] {
    if (input.alternating && stopsUpToItsTaps(filter)) return true;
    const Wide<T> exact = steadyOutput(filter, input.alternating);
    const double size = squaredMagnitude<T>(exact);
    const bool directed = (controls & mxcsr::rounding) != mxcsr::toNearest;
    // Where a section stops a constant, the rule has weighed it exactly in round to nearest, and a directed rounding
    // runs it; a cascade that stops one it has weighed only section by section.
    if (!(size < noRoad) || (size == 0 && std::same_as<Filter<T>, Section<T>> && !directed)) return true;
    // What a caller receives of a value: the taps' type, or the floats of the data where they are narrower.
    Steady steady;
    steady.floats = receivesFloats<T>(step);
    steady.alternating = input.alternating;
    const auto in = [&](long double v, bool once) {
      return steady.floats ? (long double)(once ? float(v) : float(Real<T>(v))) : (long double)Real<T>(v);
    };
    const auto received = [&](Wide<T> v, bool once = false) {
      Wide<T> r{};
      r.re = in(v.re, once);
      if constexpr (ComplexElement<T>) r.im = in(v.im, once);
      return r;
    };
    const long double parts[2] = {exact.re, ComplexElement<T> ? exact.im : 0};
    for (size_t i = 0; i < 2; ++i) steady.hi[i] = double(parts[i]), steady.lo[i] = double(parts[i] - steady.hi[i]);
    // Each lane of the road lands on what it receives of its steady output and its residue.
    double road = 0;
    for (size_t j = 0; j < input.lanes; ++j) {
      Cx error{};
      for (size_t k = 0; k < input.lanes; ++k)
        error =
            error + input.residue[k] * phasor(2 * std::numbers::pi * double(k * j % input.lanes) / double(input.lanes));
      Wide<T> value = exact;
      value.re += error.re;
      if constexpr (ComplexElement<T>) value.im += error.im;
      road += squaredMagnitude<T>(received(value) - exact) / double(input.lanes);
    }
    // The recursion's error counts as at least a rounding of its steady output, as the rule counts any rounding.
    const double unit = steady.floats ? unitRoundoff<float> : unitRoundoff<Real<T>>,
                 output = kappa * kappa * unit * unit * size;
    const double least = squaredMagnitude<T>(received(exact, true) - exact);
    const double perRecursion = perSampleOf<T>(filter, false), perRoad = perSampleOf<T>(filter, true);
    const auto recursion = [&] {
      return recursionSteadyError<T>(filter, perRecursion, steady, input.spacing, budget, controls);
    };
    const auto roadRun = [&](double& peak) {
      return stage ? lookAheadSteadyError(*stage, perRoad, steady, input.spacing, budget, peak, controls)
                   : passesSteadyError(state, perRoad, steady, input.spacing, budget, peak, controls);
    };
    const double u = unitRoundoff<Real<T>>, line = keepLine * keepLine;
    double arithmetic = 0;
    for (size_t k = 0; k < input.lanes; ++k) arithmetic += input.arithmetic[k];
    // An alternation is weighed on the runs alone, and so is every input in a directed rounding: see "The alternation
    // of signs" and "The caller's rounding" above.
    const bool landingPast = !input.alternating && !directed && road > line * (least + output);
    if (!directed && !landingPast && !(road + arithmetic > line * (least + output))) return true;
    // Where the budget cannot afford a run, the rule's choice stands, but for a directed rounding, which nothing else
    // weighs: a negative error is one not measured.
    double probe = -1;
    if (landingPast) {
      probe = recursion();
      if (probe >= 0 && road > line * (probe + output)) return false;
    }
    // The road's own run, which takes it away only past the whole line.
    double peak = 0;
    const double measured = roadRun(peak), tail = peak * (u * u) * (u * u);
    if (directed && measured < 0) return false;
    if (!(measured > 4 * line * (least + output + tail))) return true;
    if (!landingPast) probe = recursion();
    if (directed && probe < 0) return false;
    return !(probe >= 0 && measured > 4 * line * (probe + output + tail));  // NaN keeps
  });
}

/// The exact outputs of a section's stored taps of the n inputs at v, in place, from and to the delay line d:
/// transposed direct form II.
template <class T, class W>
void exactOutputs(Section<T> q, W* d, W* v, size_t n) {
  const size_t N = q.order;
  const auto b = [&](size_t k) { return wide<T, W>(q.b(k)); };
  const auto a = [&](size_t k) { return wide<T, W>(q.a(k)); };
  size_t i = 0;
  // In long double, two samples a pass over the delay line, which then crosses memory once for both: element j after
  // the second, d''[j], takes d'[j + 1] after the first as it is formed, from d[j + 2] before them. Not in double,
  // where g++ 12 fuses some of the complex products in one arrangement of the loop and not in another.
  if constexpr (std::same_as<typename W::Part, long double>) {
    for (; i + 2 <= n && N > 1; i += 2) {
      const W x0 = v[i], x1 = v[i + 1], y0 = b(0) * x0 + d[0];
      const W y1 = b(0) * x1 + ((b(1) * x0 - a(1) * y0) + d[1]);
      for (size_t j = 0; j + 1 < N; ++j) {
        const W after = j + 2 < N ? (b(j + 2) * x0 - a(j + 2) * y0) + d[j + 2] : b(N) * x0 - a(N) * y0;
        d[j] = (b(j + 1) * x1 - a(j + 1) * y1) + after;
      }
      d[N - 1] = b(N) * x1 - a(N) * y1;
      v[i] = y0, v[i + 1] = y1;
    }
  }
  for (; i < n; ++i) {
    const W x = v[i], y = wide<T, W>(q.b(0)) * x + d[0];
    for (size_t k = 1; k < N; ++k) d[k - 1] = (wide<T, W>(q.b(k)) * x - wide<T, W>(q.a(k)) * y) + d[k];
    if (N) d[N - 1] = wide<T, W>(q.b(N)) * x - wide<T, W>(q.a(N)) * y;
    v[i] = y;
  }
}

/// Those of a cascade: each biquad in turn, its delay line held where it runs.
template <class T, class W>
void exactOutputs(Cascade<T> cascade, W* d, W* v, size_t n) {
  for (size_t s = 0; s < cascade.numBq; ++s) {
    const Section<T> q = biquadOf(cascade, s);
    const W b0 = wide<T, W>(q.b(0)), b1 = wide<T, W>(q.b(1)), b2 = wide<T, W>(q.b(2)), a1 = wide<T, W>(q.a(1)),
            a2 = wide<T, W>(q.a(2));
    W d0 = d[2 * s], d1 = d[2 * s + 1];
    for (size_t i = 0; i < n; ++i) {
      const W x = v[i], y = b0 * x + d0;
      d0 = (b1 * x - a1 * y) + d1;
      d1 = b2 * x - a2 * y;
      v[i] = y;
    }
    d[2 * s] = d0, d[2 * s + 1] = d1;
  }
}

/// The inputs whose start the rule runs: an impulse, and a step of ones.
enum class Start : uint8_t { impulse, step };

/// `count` samples of an input's start, from its sample `from`; an impulse of `size`.
template <class T>
void fillStart(T* x, size_t count, size_t from, Start input, Real<T> size) {
  if (input == Start::step) return fillRepeat(x, count, false);
  std::fill_n(x, count, T{});
  if (from) return;
  if constexpr (ComplexElement<T>) x[0] = T{size, 0};
  else x[0] = size;
}

/// The error power of n outputs against exact ones, as a caller receives them: floats, where `floats`. Each error is
/// exact but for its last rounding, to a double.
template <class T, class W>
double errorAgainst(const T* y, const W* exact, size_t n, bool floats) {
  using R = typename W::Part;
  const auto error = [floats](Real<T> v, R exact) { return double((floats ? R(float(v)) : R(v)) - exact); };
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    if constexpr (ComplexElement<T>) {
      const double re = error(y[i].re, exact[i].re), im = error(y[i].im, exact[i].im);
      sum += re * re + im * im;
    } else {
      const double e = error(y[i], exact[i].re);
      sum += e * e;
    }
  }
  return sum;
}

/// A sum of the exact outputs of an impulse, the exact outputs of a step of ones, each part compensated: what its
/// additions round off is carried on, so that the sum errs by a rounding of itself, however many terms it has.
template <class T>
struct StepOfImpulses {
  using W = Exactly<T>;
  using R = typename W::Part;
  R sum[2] = {}, carry[2] = {};

  W add(W h) {
    R parts[2] = {h.re, h.im};
    for (size_t p = 0; p < 2; ++p) {
      const R v = parts[p], t = sum[p] + v;
      carry[p] += std::abs(sum[p]) >= std::abs(v) ? (sum[p] - t) + v : (v - t) + sum[p];
      sum[p] = t, parts[p] = t + carry[p];
    }
    W y{};
    y.re = parts[0];
    if constexpr (ComplexElement<T>) y.im = parts[1];
    return y;
  }
};

/// An exact output of an impulse of 1, as one of an impulse of `size`: exact but for a rounding far below the taps'.
template <class T>
Exactly<T> scaled(Exactly<T> h, Real<T> size) {
  using P = typename Exactly<T>::Part;
  h.re *= P(size);
  if constexpr (ComplexElement<T>) h.im *= P(size);
  return h;
}

/// The road that the rule keeps and the recursion, as the filter runs them, from a zero delay line on the start of
/// one input, a piece at a time; and their error powers so far against the exact outputs.
template <template <class> class Filter, class T>
class StartRun {
 public:
  static constexpr size_t piece = 64;

  StartRun(Filter<T> filter, const State<T>& state, const LookAhead<T>* stage, Start input, size_t length,
           Real<T> size = 1)
      : input_(input),
        size_(size),
        length_(length),
        shortest_(shortestRun(filter)),
        passes_(state),
        recursion_(filter) {
    const size_t delays = delaysOf(filter);
    std::fill_n(line_, delays, T{});
    std::fill_n(recursionLine_, delays + 1, T{});
    if (stage) trial_.emplace(stage->trial(zeros_, xHist_, yHist_));
    passes_.dlyLine = line_;
    recursion_.dlyLine = recursionLine_;
  }
  StartRun(const StartRun&) = delete;

  /// The samples of the road's runs: the passes take runs of maxBlockLen, as a call of `length` samples does, the
  /// last of more than four samples a section or an order; a look-ahead takes the pieces.
  static size_t roadSamples(Filter<T> filter, bool lookAhead, size_t length) {
    if (lookAhead) return length;
    const size_t shortest = shortestRun(filter);
    size_t samples = 0;
    for (size_t at = 0; at < length; at += runFrom(at, length, shortest)) samples += runFrom(at, length, shortest);
    return samples;
  }

  /// The piece from sample `at`, in the rounding and flushing of `controls`, against its exact outputs.
  void advance(size_t at, const Exactly<T>* exact, bool floats, uint32_t controls) {
    const T* road = outputs_ + (at - runStart_);
    inControls(controls, [&] {
      if (trial_) {
        fillStart(inputs_ + margin, piece, at, input_, size_);
        trial_->run(inputs_ + margin, ahead_ + margin, piece);
        road = ahead_ + margin;
      } else if (at == runEnd_) {
        runStart_ = at, runEnd_ = at + runFrom(at, length_, shortest_);
        fillStart(outputs_, runEnd_ - runStart_, at, input_, size_);
        inPasses(passes_, outputs_, outputs_, runEnd_ - runStart_);
        road = outputs_;
      }
      fillStart(x_, piece, at, input_, size_);
      recurse(recursion_, x_, y_, piece);
    });
    roadError_ += errorAgainst(road, exact, piece, floats);
    recursionError_ += errorAgainst(y_, exact, piece, floats);
    for (size_t i = 0; i < piece; ++i) power_ += cx(exact[i]).norm();
    // The recursion's error, with a rounding of each output added.
    const double unit = floats ? unitRoundoff<float> : unitRoundoff<Real<T>>;
    past_ = past_ || roadError_ > 4 * keepLine * keepLine * (recursionError_ + kappa * kappa * unit * unit * power_);
  }

  /// Whether the road's error so far has passed the whole line at the end of some piece.
  bool past() const { return past_; }

 private:
  static constexpr size_t margin = LookAhead<T>::margin;

  static size_t shortestRun(Filter<T> filter) {
    const size_t delays = delaysOf(filter), sections = std::same_as<Filter<T>, Cascade<T>> ? delays / 2 : delays;
    return size_t(alignUp(int64_t(4 * sections + 1), piece));
  }
  static size_t runFrom(size_t at, size_t length, size_t shortest) {
    return std::min(maxBlockLen, std::max(length - at, shortest));
  }

  Start input_;
  Real<T> size_;
  size_t length_, shortest_, runStart_ = 0, runEnd_ = 0;
  double roadError_ = 0, recursionError_ = 0, power_ = 0;
  bool past_ = false;
  // The road: a look-ahead's steps keep their place in the stream, 64 samples at a time as the runs of a step take
  // them; the passes take their runs in place.
  T zeros_[LookAhead<T>::maxOrder] = {}, xHist_[margin], yHist_[margin] = {}, line_[2 * maxSections];
  std::optional<LookAhead<T>> trial_;
  State<T> passes_;
  alignas(vectorBytes) T outputs_[maxBlockLen], inputs_[margin + piece + margin], ahead_[margin + piece + margin];
  Filter<T> recursion_;
  T recursionLine_[maxDelays + 1], x_[piece], y_[piece];
};

/// Whether a road that the rule keeps keeps it too on the start of an impulse and of a step, in the rounding and
/// flushing of `controls`. See "The start of an input" above.
template <template <class> class Filter, class T>
[[gnu::noinline]] bool keepsOnStarts(Filter<T> filter, const Step& step, RoadBudget& budget, const State<T>& state,
                                     const LookAhead<T>* stage, double spacing, uint32_t controls) {
  // A look-ahead in double precision of float taps stores floats, as the recursion that it replaces rounds.
  if (step.recursionRoundoff > step.roadRoundoff) return true;
  const ScopedX87 nearest(0, ScopedX87::rounding);
  return isolated([&] {
    using Run = StartRun<Filter, T>;
    constexpr size_t piece = Run::piece;
    const size_t delays = delaysOf(filter);
    // As many samples as the errors that ring in the slowest poles take to leave a small part of their power.
    const double samples = ringing / spacing;
    if (!(samples < maxImpulseWork)) return true;
    const int64_t whole = int64_t(samples);
    const size_t length = size_t(alignUp(whole + (double(whole) < samples), piece));
    // A sample of the exact filter costs as its long double arithmetic for double taps runs, far slower than the
    // recursion. The step takes its exact outputs from the impulse's, and its sums and comparisons in that arithmetic
    // cost about as one of its elements.
    constexpr bool floatTaps = std::same_as<Real<T>, float>;
    constexpr double perExactDelay = ComplexElement<T> ? (floatTaps ? 2.5 : 35) : (floatTaps ? 2 : 5.2);
    const double perExact = 1 + double(delays) * perExactDelay / 7;
    const double perRecursion = perSampleOf<T>(filter, false), perRoad = perSampleOf<T>(filter, true);
    const double roadRate = stage ? 1 : budget.unfinite;
    const auto runCost = [&](size_t n) {
      return perRoad * double(Run::roadSamples(filter, stage, n)) * roadRate + perRecursion * double(n);
    };
    const auto impulseCost = [&](size_t n) { return perExact * double(n) + runCost(n); };
    const auto stepCost = [&](size_t n) { return runCost(n) + perExactDelay / 7 * double(n); };
    // The most samples, whole pieces up to `most`, whose cost fits in `room`; 0 where not one piece does.
    const auto affordable = [&](auto cost, double room, size_t most) {
      size_t pieces = 0;
      for (size_t step = std::bit_floor(most / piece); step; step /= 2)
        if (pieces + step <= most / piece && cost((pieces + step) * piece) <= room) pieces += step;
      return pieces * piece;
    };
    // The impulse in round to nearest spends the impulses' budget, and the step beside it that of the starts; in a
    // directed rounding both spend that of the starts, as far as it affords them together.
    const bool directed = (controls & mxcsr::rounding) != mxcsr::toNearest;
    const auto bothCost = [&](size_t n) { return impulseCost(n) + stepCost(n); };
    const size_t impulses = directed ? affordable(bothCost, maxStartWork - budget.starts, length)
                                     : affordable(impulseCost, maxImpulseWork - budget.impulses, length);
    if (!impulses) return true;
    (directed ? budget.starts : budget.impulses) += impulseCost(impulses);
    const size_t steps = directed ? impulses : affordable(stepCost, maxStartWork - budget.starts, impulses);
    budget.starts += stepCost(steps);
    // The impulse of another size runs after them, its exact outputs those of the impulse of 1 formed again and scaled,
    // from a budget of its own, which in a directed rounding its run there spends first, and round to nearest's then.
    const size_t sized = affordable(impulseCost, maxSizeWork - budget.sizes, impulses);
    budget.sizes += impulseCost(sized);
    const bool floats = receivesFloats<T>(step);
    // The exact outputs of the impulse of 1, a piece at a time, to take(at, outputs), until it returns false.
    const auto exactly = [&](size_t samples, auto take) {
      Exactly<T> exactLine[maxDelays], exact[piece];
      std::fill_n(exactLine, delays, Exactly<T>{});
      for (size_t at = 0; at < samples; at += piece) {
        std::fill_n(exact, piece, Exactly<T>{});
        if (!at) exact[0].re = 1;
        exactOutputs(filter, exactLine, exact, piece);
        if (!take(at, exact)) return false;
      }
      return true;
    };
    {
      Run impulse(filter, state, stage, Start::impulse, impulses);
      std::optional<Run> ones;
      if (steps) ones.emplace(filter, state, stage, Start::step, steps);
      StepOfImpulses<T> sum;
      Exactly<T> exactStep[piece];
      const bool kept = exactly(impulses, [&](size_t at, const Exactly<T>* exact) {
        impulse.advance(at, exact, floats, controls);
        if (at < steps) {
          for (size_t i = 0; i < piece; ++i) exactStep[i] = sum.add(exact[i]);
          ones->advance(at, exactStep, floats, controls);
        }
        return !(impulse.past() || (ones && ones->past()));
      });
      if (!kept) return false;
    }
    if (!sized) return true;
    const Real<T> size = Real<T>(otherSize);
    Run other(filter, state, stage, Start::impulse, sized, size);
    Exactly<T> exactOther[piece];
    return exactly(sized, [&](size_t at, const Exactly<T>* exact) {
      for (size_t i = 0; i < piece; ++i) exactOther[i] = scaled<T>(exact[i], size);
      other.advance(at, exactOther, floats, controls);
      return !other.past();
    });  // NaN keeps
  });
}

/// body(means), `means` room in a frame of its own for the powers that the means of a rounding upward or downward
/// need; those of every other rounding need none, and take null.
template <class Body>
[[gnu::noinline]] bool withRoomForMeans(Body& body) {
  RoundedPowers means;
  return body(&means);
}

template <class Body>
bool withMeans(uint32_t controls, Body body) {
  return roundsToOneSide(controls) ? withRoomForMeans(body) : body(nullptr);
}

/// Whether a road that the rule keeps keeps it too on a step of ones, and then on an alternation of signs: first in the
/// caller's rounding where it is directed, and then in round to nearest.
template <template <class> class Filter, class T>
bool keepsOnRepeats(Filter<T> filter, const OnRepeat* repeats, const Step& step, RoadBudget& budget,
                    const State<T>& state, const LookAhead<T>* stage = nullptr) {
  const uint32_t nearest = mxcsr::toNearest, caller = step.callerControls;
  const auto keeps = [&](uint32_t controls) {
    return keepsOnRepeat(filter, repeats[0], step, budget, state, stage, controls) &&
           keepsOnRepeat(filter, repeats[1], step, budget, state, stage, controls);
  };
  const auto startsKeep = [&](uint32_t controls) {
    return keepsOnStarts(filter, step, budget, state, stage, repeats[0].spacing, controls);
  };
  return ((caller & mxcsr::rounding) == nearest || (keeps(caller) && startsKeep(caller))) && keeps(nearest) &&
         startsKeep(nearest);
}

/// The sums, for each section of a cascade, over a grid as fine as its slowest pole, of |1/A|² and of |A_m / A|²
/// |H_after|² for m = 0, 1, 2 the terms of A that a lane's truncation keeps, H_after the sections after it: in that
/// order in the lanes of sums[s]. False where the grid would cost too much.
template <class T>
bool throughTheRest(const State<T>& state, double spacing, Lanes* sums) {
  constexpr bool complex = ComplexElement<T>;
  const size_t M = state.numBq;
  const double range = complex ? 2 * std::numbers::pi : std::numbers::pi;
  const size_t points = std::max<size_t>(16, size_t(alignUp(int64_t(range / spacing) + 1, 2)));
  if (double(points) * double(M) > maxWork) return false;
  std::fill_n(sums, M, splat<Lanes>(0.0));
  // Real taps take ω from 0 to π, the ends weighing half; four points at a time, by turns of e^{-iΔ} set anew every
  // 32 points, those past the end weighing nothing.
  const size_t count = complex ? points : points + 1;
  const double step = range / double(points);
  const Cx turn = phasor(-step);
  Cx back{1, 0};
  for (size_t g = 0; g < count; g += vectorLanes) {
    Cx backs[vectorLanes];
    double weights[vectorLanes];
    for (size_t i = 0; i < vectorLanes; ++i, back = back * turn) {
      if ((g + i) % 32 == 0) back = phasor(-step * double(g + i));
      backs[i] = back;
      weights[i] = g + i >= count ? 0 : !complex && (g + i == 0 || g + i == points) ? 0.5 : 1;
    }
    const CxOf<Lanes> z{generateLanes<Lanes>([&](size_t i) { return backs[i].re; }),
                        generateLanes<Lanes>([&](size_t i) { return backs[i].im; })};
    const CxOf<Lanes> zz = z * z, one{splat<Lanes>(1.0), splat<Lanes>(0.0)};
    const Lanes weight = generateLanes<Lanes>([&](size_t i) { return weights[i]; });
    Lanes after = weight;  // |H_after|², times the points' weights
    for (size_t s = M; s-- > 0;) {
      const Section<T> q = state.biquad(s);
      const CxOf<Lanes> first = one + z * cx(q.a(1)), A = first + zz * cx(q.a(2));
      const CxOf<Lanes> B =
          (z * cx(q.b(1)) + zz * cx(q.b(2))) + CxOf<Lanes>{splat<Lanes>(cx(q.b(0)).re), splat<Lanes>(cx(q.b(0)).im)};
      const Lanes inverse = 1.0 / A.norm(), alone = weight * inverse, through = after * inverse;
      const Lanes second = through * first.norm();
      // The four sums of the four points, each in its lane.
      const Lanes low = zipLow(alone, through) + zipHigh(alone, through),
                  high = zipLow(second, after) + zipHigh(second, after);
      sums[s] += lowHalves(low, high) + highHalves(low, high);
      after = after * (B.norm() * inverse);
    }
  }
  return true;
}

/// Whether the passes keep a cascade of biquads: each section alone, and all of them together, each section's errors
/// carried through the sections after it. See "Cascades" above.
template <class T>
bool keepsCascade(const State<T>& state, Step& step, RoadBudget& budget) {
  const size_t P = std::same_as<T, ZepsComplex64f> ? 2 : 4, M = state.numBq;
  if (M > maxSections) return false;
  JointPoints joint;
  joint.back = slowestAngle(state);
  double spacing = 1, inverseGains[maxSections];
  // At each point: the sinusoid's amplitude at this section, from those before it; the residues of the sections so
  // far, carried to here, at ω + 2πk/P; and each section's powers of roundings, by the transfer that they pass.
  Cx before[2] = {{1, 0}, {1, 0}}, residue[2][maxLanes] = {};
  // The steps of ones and of an alternation of signs: the constant's roundings, carried as powers, and the
  // alternation's residue and roundings, carried alike from its amplitude at each section.
  OnRepeat repeats[2];
  Cx alternating{1, 0};
  double weights[2][maxSections][4];
  budget.spent += double(M) * tableWork;
  for (size_t s = 0; s < M; ++s) {
    if (budget.spent + sectionWork > maxWork) return false;
    budget.spent += sectionWork;
    const Section<T> q = state.biquad(s);
    passesStep(state, s, step);
    joint.parts[0] = joint.parts[1] = joint.parts[2] = {};
    if (!(errorRatio(q, step, budget, &joint) < keepLine)) return false;
    spacing = std::min(spacing, joint.spacing), inverseGains[s] = joint.inverseGain;
    for (size_t i = 0; i < 2; ++i) {
      const SectionParts& p = joint.parts[i];
      if (!p.valid) return false;
      const double power = before[i].norm();
      for (size_t k = 0; k < P; ++k) {
        residue[i][k] = residue[i][k] * p.response[k] + before[i] * p.residue[k];
        if (i == 0)
          repeats[0].arithmetic[k] = repeats[0].arithmetic[k] * p.response[k].norm() + power * p.arithmetic[k];
      }
      double* w = weights[i][s];
      w[0] = w[1] = w[2] = 0, w[3] = power * p.recursion;
      for (size_t j = 0; j < P; ++j) w[std::min<size_t>(P - 1 - j, 2)] += power * p.lanes[j];
      before[i] = before[i] * p.response[0];
    }
    const SectionParts& parts = joint.parts[2];
    if (!parts.valid) return false;
    for (size_t k = 0; k < P; ++k) {
      OnRepeat& o = repeats[1];
      o.residue[k] = o.residue[k] * parts.response[k] + alternating * parts.residue[k];
      o.arithmetic[k] = o.arithmetic[k] * parts.response[k].norm() + alternating.norm() * parts.arithmetic[k];
    }
    alternating = alternating * parts.response[0];
  }
  // The white roundings: lane j's through T_j and the sections after, the recursion's through 1 / A and them. Each
  // noise gain is the grid's mean over its mean of |1/A|², times the exact noise gain of 1 / A.
  Lanes sums[maxSections];
  if (!throughTheRest(state, spacing, sums)) return false;
  double lanes[2] = {}, plain[2] = {};
  for (size_t s = 0; s < M; ++s) {
    const double scale = 1 / (inverseGains[s] * sums[s][0]);
    for (size_t i = 0; i < 2; ++i) {
      const double* w = weights[i][s];
      lanes[i] += (w[0] * sums[s][1] + w[1] * sums[s][2] + w[2] * sums[s][3]) * scale;
      plain[i] += w[3] * sums[s][1] * scale;
    }
  }
  // Both roads' outputs are rounded alike where they are stored.
  const double unit = kappa * kappa * step.storedRoundoff * step.storedRoundoff;
  for (size_t i = 0; i < 2; ++i) {
    double systematic = 0;
    for (size_t k = 0; k < P; ++k) systematic += residue[i][k].norm();
    const double stored = unit * before[i].norm();
    // Where neither road errs, the passes are kept; NaN leaves them.
    if (!(systematic + lanes[i] + stored <= keepLine * keepLine * (plain[i] + stored))) return false;
  }
  // The residues of both, at the cascade's outputs.
  std::copy_n(residue[0], P, repeats[0].residue);
  for (size_t i = 0; i < 2; ++i) repeats[i].lanes = P, repeats[i].spacing = spacing, repeats[i].alternating = i == 1;
  return keepsOnRepeats(state.cascade(), repeats, step, budget, state);
}

}  // namespace

template <class T>
bool keepsPasses(const State<T>& state, RoadBudget& budget) {
  const uint32_t callerControls = _mm_getcsr();
  return inPlainMode([&] {
    return withMeans(callerControls, [&](RoundedPowers* means) {
      Step step;
      step.callerControls = callerControls;
      step.means = means;
      step.roadRoundoff = step.recursionRoundoff = unitRoundoff<Real<T>>;
      step.storedRoundoff = storedRoundoff(state);
      // Complex doubles of one section on complex floats rebuild their delay line from the stored outputs.
      step.storedFeedback = std::same_as<T, ZepsComplex64f> && !state.numBq && step.storedRoundoff > 0;
      if (state.numBq < 2) {
        if ((state.numBq ? 2 : state.order) > maxPast) return false;
        passesStep(state, 0, step);
        OnRepeat repeats[2];
        if (!(errorRatio(state.numBq ? state.biquad(0) : state.section(), step, budget, nullptr, repeats) < keepLine))
          return false;
        return state.numBq ? keepsOnRepeats(state.cascade(), repeats, step, budget, state)
                           : keepsOnRepeats(state.section(), repeats, step, budget, state);
      }
      return keepsCascade(state, step, budget);
    });
  });
}

template <class T>
bool keepsLookAhead(const State<T>& state, const LookAhead<T>& stage, double recursionRoundoff, RoadBudget& budget) {
  const uint32_t callerControls = _mm_getcsr();
  return inPlainMode([&] {
    return withMeans(callerControls, [&](RoundedPowers* means) {
      Step step;
      step.callerControls = callerControls;
      step.means = means;
      step.roadRoundoff = unitRoundoff<Real<T>>;
      step.recursionRoundoff = recursionRoundoff;
      // A look-ahead of float taps in double precision stores floats.
      step.storedRoundoff = recursionRoundoff > step.roadRoundoff ? recursionRoundoff : storedRoundoff(state);
      lookAheadStep(stage, state.section(), step);
      OnRepeat repeats[2];
      if (!(errorRatio(state.section(), step, budget, nullptr, repeats) < keepLine)) return false;
      return keepsOnRepeats(state.section(), repeats, step, budget, state, &stage);
    });
  });
}

template bool keepsPasses(const State<float>&, RoadBudget&);
template bool keepsPasses(const State<double>&, RoadBudget&);
template bool keepsPasses(const State<ZepsComplex32f>&, RoadBudget&);
template bool keepsPasses(const State<ZepsComplex64f>&, RoadBudget&);
template bool keepsLookAhead(const State<float>&, const LookAhead<float>&, double, RoadBudget&);
template bool keepsLookAhead(const State<double>&, const LookAhead<double>&, double, RoadBudget&);
template bool keepsLookAhead(const State<ZepsComplex32f>&, const LookAhead<ZepsComplex32f>&, double, RoadBudget&);
template bool keepsLookAhead(const State<ZepsComplex64f>&, const LookAhead<ZepsComplex64f>&, double, RoadBudget&);

}  // namespace q3::iir
