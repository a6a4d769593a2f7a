#!/usr/bin/env bash
# Whole-beam optimisation judged by what it reaches, checked outside its own
# code, and timed as whole processes:
#   (a) the 5-element 2 m beam of bench/data, badly matched at the start, in
#       NEC-2 across 144-148 MHz at 5 points: VSWR 1.3 or less on 50 ohms,
#       gain 10 dBi or more, the boom not longer, in 1000 evaluations at
#       most. The result is checked by nec2c run here on a deck of its own
#       frequencies and read with awk.
#   (b) the 6-element 2 m example with the Classic model across 144-146 MHz:
#       gain above 11.6 dBi with F/B 20 dB or more and VSWR 1.5 or less at
#       a fixed boom. The result is checked by yagiuda (Debian's Yagi-Uda
#       programs, an independent induced-EMF model) and in NEC-2 by nec2c.
#   (c) the wall time of the NEC-2 run of (a) against its evaluations times
#       one plain nec2c run of the start's deck, on every core and on one;
#       and a Classic run against yagiuda's optimise at the same number of
#       iterations on the same design, each result rated by yagiuda.
#   bench/whole_beam.sh [BUILD_DIR] [PAIRS] [PARTS]
# PARTS: any of a, b, c (all three unless given).
# Needs nec2c, yagiuda (apt-get install yagiuda), awk and bc.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin=$(realpath "${1:-build}/bin")
runs=${2:-5}
parts=${3:-abc}
cli="$bin/elemira-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in nec2c yagi output optimise bc awk; do
    command -v "$tool" > /dev/null || { echo "whole_beam.sh: $tool is missing" >&2; exit 1; }
done

now() { echo "$EPOCHREALTIME"; }
elapsed() { echo "$2 - $1" | bc -l; }
json_number() { grep -o "\"$2\":[-0-9.e]*" "$1" | head -1 | cut -d: -f2; }
# The boom of a design file: its last element's spacing.
boom_of() { awk 'NR == 10 { n = $1 } NR == 10 + n { print $2 }' "$1"; }

# nec2c on the exported deck of a design, at the frequencies FROM, FROM +
# STEP, ... (COUNT of them); prints per frequency: MHz R X VSWR(50) gain
# F/B, read from nec2c's own listing.
nec2c_band() {  # design count from step name
    local design=$1 count=$2 from=$3 step=$4 name=$5
    "$cli" export-nec "$design" -o "$work/$name.nec" > /dev/null
    sed "s/^FR .*/FR 0 $count 0 0  $from  $step\r/" "$work/$name.nec" > "$work/$name.band.nec"
    grep -q "^FR 0 $count " "$work/$name.band.nec"
    nec2c -i "$work/$name.band.nec" -o "$work/$name.band.out" > /dev/null
    awk '
        /FREQUENCY :/ { mhz = $3 + 0 }
        /ANTENNA INPUT PARAMETERS/ { row = 3; next }
        row > 0 { if (--row == 0) { r = $7 + 0; x = $8 + 0 } }
        /DEGREES   DEGREES/ { g = 2; next }
        g == 2 { fwd = $5 + 0; g = 1; next }
        g == 1 { back = $5 + 0; g = 0
                 rho = sqrt(((r - 50) ^ 2 + x ^ 2) / ((r + 50) ^ 2 + x ^ 2))
                 printf "%8.3f %8.2f %8.2f %7.3f %7.2f %7.2f\n", mhz, r, x, (1 + rho) / (1 - rho), fwd, fwd - back }
    ' "$work/$name.band.out"
}

# A design file in yagiuda's format (driven element first, x along the
# boom), checked from FROM to TO MHz in STEP steps at the centre.
to_yagiuda() {  # design from to step name
    awk -v from="$2" -v to="$3" -v step="$4" -v name="$5" '
        NR == 10 { n = $1 }
        NR > 10 && NR <= 10 + n { s[NR - 10] = $2; l[NR - 10] = $1; d[NR - 10] = $3 }
        END {
            printf "NOTES %s\nFREQUENCY %f\nMIN_FREQUENCY %f\nMAX_FREQUENCY %f\nSTEP_FREQUENCY %f\n", name, (from + to) / 2, from, to, step
            printf "ELEMENTS %d\nDRIVEN 1\nPARASITIC %d\nANGULAR_STEP 180.000000\n", n, n - 1
            printf "DATA_DRIVEN %f 0.000000 %f %f 1.000000 0.000000\nDATA_PARASITIC\n", s[2], l[2], d[2]
            for (i = 1; i <= n; i++) if (i != 2) printf " %f 0.000000 %f %f\n", s[i], l[i], d[i]
        }' "$1" > "$work/$5"
}

# yagiuda's own figures of a file in its format: MHz R X VSWR gain F/B.
yagiuda_band() {  # name
    (cd "$work" && yagi "$1" > /dev/null 2>&1 && output -s "$1" > /dev/null 2>&1)
    awk '$1 ~ /^[0-9]/ { printf "%8.3f %8.2f %8.2f %7.3f %7.2f %7.2f\n", $1, $4, $5, $6, $7, $8 }' "$work/$1.dat"
}

summary() {  # label, figure lines on stdin
    awk -v label="$1" '{ n++; if (n == 1 || $5 < gmin) gmin = $5; if (n == 1 || $6 < fbmin) fbmin = $6
                         if ($4 > vmax) vmax = $4; gsum += $5 }
        END { printf "%-34s gain min %6.2f mean %6.2f dBi  F/B min %6.2f dB  VSWR max %6.3f\n", label, gmin, gsum / n, fbmin, vmax }'
}

median() { sort -g | awk '{a[NR] = $1} END {printf "%.4f", a[int((NR + 1) / 2)]}'; }

# The start's deck of (a), for the plain nec2c runs of (c).
start_deck="$work/start5.band.nec"
# Wall and processor seconds (user + system, children included) of a
# command, as "wall cpu"; its output is left in timed.out.
timed() {
    local TIMEFORMAT='%R %U %S' t
    t=$( { time "$@" > "$work/timed.out" 2> /dev/null; } 2>&1 )
    echo "$t" | awk '{ printf "%.4f %.4f", $1, $2 + $3 }'
}
plain_runs() {  # count: that many nec2c runs in a row
    for ((k = 0; k < $1; k++)); do nec2c -i "$start_deck" -o "$work/one.out" > /dev/null; done
}
ratio_pairs() {  # label evaluations jobs-flag...
    local label=$1 evals=$2 walls=() cpus=() a b made
    shift 2
    for ((p = 0; p < pairs; p++)); do
        a=$(timed "$cli" optimise-beam "$five" --band 144:148 --points 5 --engine nec2 --gain dbi --max-vswr 1.3 \
            --min-gain 10 --evaluations "$evals" --seed $((p + 1)) --json "$@" -o "$work/pair.yag")
        made=$(json_number "$work/timed.out" evaluations)
        b=$(timed plain_runs "$made")
        walls+=("$(echo "${a% *} / ${b% *}" | bc -l)")
        cpus+=("$(echo "${a#* } / ${b#* }" | bc -l)")
        echo "  $label pair $((p + 1)): optimisation ${a% *} s wall, ${a#* } s cpu;" \
             "$made plain nec2c runs ${b% *} s wall, ${b#* } s cpu"
    done
    echo "$label: median ratio wall $(printf '%s\n' "${walls[@]}" | median)," \
         "cpu $(printf '%s\n' "${cpus[@]}" | median) over $pairs pairs"
}

five=bench/data/five_element_2m_mismatched.yag
six=examples/six_element_2m.yag
nec2c_band "$five" 5 144. 1 start5 > "$work/start5.txt"

if [[ $parts == *a* ]]; then
    echo "== (a) 5-element 2 m beam, NEC-2, 144-148 MHz at 5 points =="
    summary "start, nec2c by hand" < "$work/start5.txt"
    start=$(now)
    "$cli" optimise-beam "$five" --band 144:148 --points 5 --engine nec2 --gain dbi --max-vswr 1.3 --min-gain 10 \
        --evaluations 1000 --json -o "$work/five_opt.yag" > "$work/a.json"
    end=$(now)
    wall_a=$(elapsed "$start" "$end")
    evals_a=$(json_number "$work/a.json" evaluations)
    grep -o '"end":"[^"]*","goals_met":[a-z]*' "$work/a.json"
    nec2c_band "$work/five_opt.yag" 5 144. 1 opt5 | tee "$work/opt5.txt"
    summary "optimised, nec2c by hand" < "$work/opt5.txt"
    echo "evaluations $evals_a; boom $(boom_of "$five") m at the start, $(boom_of "$work/five_opt.yag") m now"
    awk -v evals="$evals_a" '{ if ($4 > 1.3) bad = bad " VSWR " $4 " at " $1; if ($5 < 10) bad = bad " gain " $5 " at " $1 }
        END { print (bad == "" && evals <= 1000 ? "target reached" : "target missed:" bad) }' "$work/opt5.txt"

fi
if [[ $parts == *b* ]]; then
    echo
    echo "== (b) 6-element 2 m example, Classic, 144-146 MHz at 3 points =="
    "$cli" optimise-beam "$six" --band 144:146 --engine classic --gain dbi --max-vswr 1.5 --min-fb 20 \
        --evaluations 3000 --json -o "$work/six_opt.yag" > "$work/b.json"
    grep -o '"evaluations":[0-9]*,"seconds":[-0-9.e]*,"end":"[^"]*","goals_met":[a-z]*' "$work/b.json"
    grep -o '"final":{"gain_min":[-0-9.e]*,"gain_mean":[-0-9.e]*,"gain_max":[-0-9.e]*,"fb_min":[-0-9.e]*,"vswr_max":[-0-9.e]*' \
        "$work/b.json" | sed 's/"final":{/Classic, as optimised: /'
    echo "boom $(boom_of "$six") m at the start, $(boom_of "$work/six_opt.yag") m now"
    to_yagiuda "$six" 144 146 1 six_start
    to_yagiuda "$work/six_opt.yag" 144 146 1 six_opt
    yagiuda_band six_start | summary "start, yagiuda"
    yagiuda_band six_opt | tee "$work/six_yagiuda.txt" | summary "optimised, yagiuda"
    nec2c_band "$work/six_opt.yag" 3 144. 1 six_nec | tee "$work/six_nec.txt"
    summary "optimised, nec2c by hand (NEC-2)" < "$work/six_nec.txt"
    six_target() {  # label: the figure lines on stdin against the goals of (b)
        awk -v label="$1" '{ if ($5 <= 11.6) bad = bad " gain " $5 " at " $1; if ($6 < 20) bad = bad " F/B " $6 " at " $1
               if ($4 > 1.5) bad = bad " VSWR " $4 " at " $1 }
            END { print (bad == "" ? "target reached (" label ")" : "target missed (" label "):" bad) }'
    }
    six_target yagiuda < "$work/six_yagiuda.txt"
    six_target NEC-2 < "$work/six_nec.txt"
    echo "-- the same, Classic first and NEC-2 to finish --"
    "$cli" optimise-beam "$six" --band 144:146 --engine classic+nec2 --gain dbi --max-vswr 1.5 --min-fb 20 \
        --evaluations 1000 --json -o "$work/six_both.yag" > "$work/b2.json"
    grep -o '"evaluations":[0-9]*,"seconds":[-0-9.e]*,"end":"[^"]*","goals_met":[a-z]*' "$work/b2.json"
    echo "boom $(boom_of "$work/six_both.yag") m"
    nec2c_band "$work/six_both.yag" 3 144. 1 six_both | tee "$work/six_both.txt"
    summary "Classic then NEC-2, nec2c by hand" < "$work/six_both.txt"
    six_target "NEC-2, nec2c by hand" < "$work/six_both.txt"

fi
if [[ $parts == *c* ]]; then
    echo
    echo "== (c) wall times =="
    # Each optimisation is followed at once by as many plain nec2c runs of the
    # start's deck, one after the other, as it made evaluations: a change in the
    # machine's load falls on both halves of a pair, and the median of the pairs'
    # ratios is quoted.
    pairs=$runs
    if [[ $parts == *a* ]]; then
        plain_a=$(timed plain_runs "$evals_a")
        echo "(a) as run above: $evals_a evaluations in $wall_a s; the same number of plain nec2c runs: ${plain_a% *} s" \
             "(ratio $(echo "$wall_a / ${plain_a% *}" | bc -l | cut -c1-5))"
    fi
    ratio_pairs "every core, 300 evaluations" 300
    ratio_pairs "one core, 100 evaluations" 100 --jobs 1

    to_yagiuda "$six" 144 146 1 six_yu
    start=$(now)
    (cd "$work" && optimise -w -o19 -f20 -s1.5 six_yu 1000 > /dev/null 2>&1)
    end=$(now)
    wall_yu=$(elapsed "$start" "$end")
    cp "$work/six_yu.bes" "$work/six_yu_best"
    start=$(now)
    "$cli" optimise-beam "$six" --band 144:146 --engine classic --gain dbi --max-vswr 1.5 --min-fb 20 \
        --evaluations 1000 --json -o "$work/six_1000.yag" > "$work/c.json"
    end=$(now)
    wall_ours=$(elapsed "$start" "$end")
    to_yagiuda "$work/six_1000.yag" 144 146 1 six_ours
    echo "1000 iterations at 3 frequencies on the 6-element example:"
    echo "  yagiuda optimise -w -o19 -f20 -s1.5: $wall_yu s"
    echo "  elemira-cli optimise-beam --engine classic: $wall_ours s ($(json_number "$work/c.json" evaluations) evaluations)"
    yagiuda_band six_yu_best | summary "  yagiuda's result, rated by yagiuda"
    yagiuda_band six_ours | summary "  our result, rated by yagiuda"
fi
