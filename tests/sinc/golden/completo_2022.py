# tests/sinc/golden/completo_2022_b1_g1: the whole 2022 run of group 1 in the first bimester on all
# four 2022 fixtures is the union of the four hand-typed sets (orcamento_2022_b1_g1,
# despesa_2022_b1_g1, receita_2022_b1_g1, fechamento_2022_b1_g1): each fixture's rows stay out of
# the other themes' files. This script gathers them.
# Run: python3 tests/sinc/golden/completo_2022.py tests/sinc/golden
import os, shutil, sys
base = sys.argv[1]
destino = os.path.join(base, 'completo_2022_b1_g1')
os.makedirs(destino, exist_ok=True)
for tema in ('orcamento', 'despesa', 'receita', 'fechamento'):
    origem = os.path.join(base, tema + '_2022_b1_g1')
    for nome in sorted(os.listdir(origem)):
        shutil.copyfile(os.path.join(origem, nome), os.path.join(destino, nome))
