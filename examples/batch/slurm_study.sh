#!/bin/sh
# A study of many designs on a Slurm cluster: one array task per design,
# each writing the design's JSON line to its own output file.
#
#   sbatch --array=0-N slurm_study.sh 'COMMAND OPTIONS' DESIGN.yag...
#   sbatch --array=0-2 slurm_study.sh 'sweep --from 144 --to 146' a.yag b.yag c.yag
#   cat study-JOBID_*.jsonl > results.jsonl      (once every task has ended)
#
# N is the number of designs less one: task K computes the K-th design
# (from 0). Each node needs elemira-cli on its PATH (or ELEMIRA_CLI), perl
# and, for NEC-2, nec2c; the designs and this folder must be on a file
# system every node sees. The lines are those parallel_study.sh writes.
#SBATCH --job-name=elemira-study
#SBATCH --output=study-%A_%a.jsonl
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -eu
if [ $# -lt 2 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "usage: sbatch --array=0-N $0 'COMMAND OPTIONS' DESIGN.yag..." >&2
  exit 2
fi
# Slurm runs a copy of the script; the job's folder is where it was sent from.
here=${ELEMIRA_BATCH_DIR:-$(cd "$(dirname "$0")" && pwd)}
[ -f "$here/json_line.pl" ] || here=${SLURM_SUBMIT_DIR:-.}
cli=${ELEMIRA_CLI:-elemira-cli}
command=$1
shift
task=$SLURM_ARRAY_TASK_ID
if [ "$task" -ge $# ]; then
  echo "task $task has no design: there are $# designs" >&2
  exit 2
fi
shift "$task"
design=$1
# shellcheck disable=SC2086  # the options are words of their own
result=$($cli $command "$design" --json) || true
printf '%s\t%s\n' "$design" "$result" | perl "$here/json_line.pl"
