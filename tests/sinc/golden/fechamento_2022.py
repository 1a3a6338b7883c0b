# The expected files of tests/sinc/golden/fechamento_2022_b1_g1: the values below are typed from the
# 2022 agreement, payable-remainder and trial-balance element tables for the rows of
# tests/sinc/fixtures/sinc2022_fechamento.sql (group 1, first bimester); this script only frames
# them (declaration, indentation, CR LF) so that each file is written the same way by hand.
# Run: python3 tests/sinc/golden/fechamento_2022.py tests/sinc/golden [folder]
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write

PASTA = sys.argv[2] if len(sys.argv) > 2 else 'fechamento_2022_b1_g1'
F = lambda name: os.path.join(sys.argv[1], PASTA, '2022_01_06346178000175_' + name)
PREF, FUNDO = '06346178000175', '14402987000185'

cv = lambda proc, ano, tipo, num, id_, versao, transf, valor, receb, contra, banco, ag, conta, origem, objeto, ass, ini, fim: [('num_processo',proc),('ano_processo',ano),('tipo_termo',tipo),('numero_termo',num),('ano_termo',ano[-4:]),('id_termo',id_),('versao_termo',versao),('cnpj_transferidor',transf),('valor_previsto_t',valor),('cnpj_recebedor',receb),('contrapartida_prevista',contra),('cod_banco',banco),('num_agencia',ag),('num_conta_bancaria',conta),('origem_recurso',origem),('objeto',objeto),('data_assinatura',ass),('data_inicio',ini),('data_fim',fim)]
# Agreement 11 has neither publication nor due date: both go empty (never 1899-12-30), named, and
# the file is refused.
write(F('cadastro_convenios.xml'), 'cadastro_convenios', 'cadastro_convenio', [
 cv('000000010','000002022','CV','0012022','10','03',PREF,'50000.00','12345678000195','5000.00','001','12345','1','F','Construção de "quadra" & vestiário','2022-01-15','2022-02-01','2022-12-31'),
 cv('000000010','000002022','CV','0012022','10','04',PREF,'50000.00','12345678000195','5000.00','001','12345','1','F','Construção de "quadra" & vestiário','2022-01-15','2022-02-01','2022-12-31'),
 cv('000000011','000002021','CR','77','11','01',FUNDO,'0.00','00012345678909','0.00','','','','E','Aquisição de ambulância','','2022-01-20','')])

rp = lambda cnpj, num, tipo, data, conta, credor, trp, cpf, fonte, valor: [('cnpj_ug',cnpj),('numero_rp',num),('tipo_registro',tipo),('data_registro',data),('cod_conta_contabil',conta),('credor',credor),('numero_empenho',num),('data_empenho',data),('tipo_restos_pagar',trp),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
write(F('restos_pagar.xml'), 'restos_pagar_lista', 'restos_pagar', [
 rp(PREF,'02021000123','I','2021-11-10','631100000','12345678000195','2','99988877766','0001','2500.00'),
 rp(PREF,'02021000124','C','2022-02-05','632100000','00000000000000','2','99988877766','0001','300.00'),
 rp(FUNDO,'02021000200','C','2022-01-25','631200000','12345678909','1','44477700083','1002','120.00')])

def bal(cnpj, mes, conta, itens, valores):
    out = []
    for tipo, info in itens:
        out.append([('cnpj_ug',cnpj),('mes',mes),('cod_conta_contabil',conta),('tipo_info_complementar',tipo),('info_complementar',info)] +
                   list(zip(['saldo_anterior_devedor','saldo_anterior_credor','movimento_debito_mes','movimento_debito_ano','movimento_credito_mes','movimento_credito_ano','saldo_final_devedor','saldo_final_credor'], valores)))
    return out
fundo_itens = [('PO','10132'),('FR','1002'),('ND','33903999'),('FS','10301'),('AI','2022')]
write(F('balancete.xml'), 'balancetes', 'balancete',
 bal(PREF,'1','111110100',[('PO','10131')],['1000.00','0.00','500.00','1500.00','200.00','200.00','1300.00','0.00']) +
 bal(FUNDO,'1','622130100',fundo_itens,['0.00','0.00','750.00','750.00','0.00','0.00','750.00','0.00']) +
 bal(PREF,'2','111110100',[('PO','10131')],['1300.00','0.00','0.00','1500.00','300.00','500.00','1000.00','0.00']) +
 bal(PREF,'2','821110100',[('PO','10131'),('FP','1'),('DC','2'),('FR','1001')],['0.00','0.00','0.00','0.00','50.00','50.00','0.00','50.00']) +
 bal(FUNDO,'2','622130100',fundo_itens,['750.00','0.00','0.00','750.00','0.00','0.00','750.00','0.00']))
