# The whole 2022 runs of tests/sinc/layouts_2022/Completo2022Test.cpp, on the five 2022 fixtures.
#
# completo_2022_b1_g1: group 1 in the first bimester is the union of the four hand-typed sets
# (orcamento_2022_b1_g1, despesa_2022_b1_g1, receita_2022_b1_g1, fechamento_2022_b1_g1): each
# fixture's rows stay out of the other themes' files, and sinc2022_bimestre3.sql adds nothing before
# May. This script gathers them.
#
# completo_2022_b3_g2: group 2 (council and health fund) in the third bimester: the budget files of
# orcamento_2022_b3_g2 and the files below, typed from the 2022 revenue, extra-budget, transfer,
# agreement, remainder and trial-balance element tables for the rows of
# tests/sinc/fixtures/sinc2022_bimestre3.sql. The commitment, liquidation and payment files have no
# row in the bimester, so they are not written.
#
# LOG_ERROS.XML of each run: the error rows the check tables give for the fixtures' faults, in the
# error list's dataset format.
# Run: python3 tests/sinc/golden/completo_2022.py tests/sinc/golden
import os, shutil, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write, log_erros

base = sys.argv[1]

def junta(destino, origens):
    os.makedirs(destino, exist_ok=True)
    for origem in origens:
        for nome in sorted(os.listdir(origem)):
            shutil.copyfile(os.path.join(origem, nome), os.path.join(destino, nome))

B1 = os.path.join(base, 'completo_2022_b1_g1')
junta(B1, [os.path.join(base, t + '_2022_b1_g1') for t in ('orcamento', 'despesa', 'receita', 'fechamento')])

FORN = 'Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores'
# An agreement without account is named by the agreement (two of them are two rows).
def conta(convenio):
    return ('CONTA CORRENTE', 'Convênio %d' % convenio, 'CONTA NÃO RELACIONADA AO CONVENIO',
            'INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É UTILIZADA PARA O REPASSE!')
# The first bimester, in the order of the boxes: the creditor checks of the commitment and payment
# tables for the health fund's creditor without document; the commitment type "XX" the court does not
# know and the liquidation number 123456789 cut to the court's eight digits, as the expense files
# report them (their texts as Despesa2022Test states them); the council's return of balance, whose
# authoriser's CPF would go empty (one row for the file, naming the element and the record); the
# health fund's agreement without account, and without signature or end date (one row per element).
# The elements that would go empty refuse their files: the run names them instead of writing zeros.
TPEM = 'Informe no módulo Zadiva o tipo do empenho (Ordinário, Estimativo, Global ou Anulação)'
def corte(campo):
    return ('Valor "123456789" de %s maior que 8 caracteres e cortado: 12345678' % campo,
            'Verifique o registro Ent. 3 / 2022000004 / 123456789: o Tribunal aceita no máximo 8 caracteres em %s.' % campo)
ORD = 'Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante'
DATAS = 'Informe as datas do convênio no módulo Zadiva: Cadastros Auxiliares, Convênios'
def vazio(seq, tipo, elemento, erro, registro, arquivo, solucao):
    return (seq, tipo, '<%s>' % elemento, '%s: <%s> vazio no registro %d de %s' % (erro, elemento, registro, arquivo), solucao)
log_erros(os.path.join(B1, 'LOG_ERROS.XML'), [
 (12, 'EMPENHOS OUTROS', 'Ent. 3 / 2022000004', 'CPF/CNPJ do credor/fornecedor não informado: 12', FORN),
 (12, 'EMPENHOS OUTROS', 'Ent. 3 / 2022000004 / TPEM', 'Tipo de empenho desconhecido: "XX"', TPEM),
 (7, 'LIQUIDACAO OUTROS', 'Ent. 3 / 2022000004 / 123456789 / TPEM', 'Tipo de empenho desconhecido: "XX"', TPEM),
 (7, 'LIQUIDACAO OUTROS', 'numero_liquidacao: Ent. 3 / 2022000004 / 123456789') + corte('numero_liquidacao'),
 (16, 'PAGAMENTOS OUTROS', '2022000004', 'CPF/CNPJ do credor/fornecedor não informado: 3 / 12', FORN),
 (16, 'PAGAMENTO OUTROS', 'numero_liquidacao: Ent. 3 / 2022000004 / 123456789') + corte('numero_liquidacao'),
 (16, 'PAGAMENTO OUTROS', 'numero_pagamento: Ent. 3 / 2022000004 / 123456789') + corte('numero_pagamento'),
 vazio(21, 'REPASSE', 'cpf_ordenador', 'CPF do ordenador não informado', 1, 'repasse.xml', ORD),
 (27,) + conta(11),
 vazio(22, 'CADASTRO CONVÊNIO', 'data_assinatura', 'Data de assinatura do convênio não informada', 3,
       'cadastro_convenios.xml', DATAS),
 vazio(22, 'CADASTRO CONVÊNIO', 'data_fim', 'Data final da vigência do convênio não informada', 3,
       'cadastro_convenios.xml', DATAS),
])

B3 = os.path.join(base, 'completo_2022_b3_g2')
junta(B3, [os.path.join(base, 'orcamento_2022_b3_g2')])
F = lambda name: os.path.join(B3, '2022_03_06346178000175_' + name)
PREF, CAMARA, FUNDO = '06346178000175', '11825436000136', '14402987000185'
ALFA, JOAO = '12345678000195', '12345678909'

write(F('receita_orcamentaria.xml'), 'receitas_orcamentarias', 'receita_orcamentaria', [
 [('cnpj_ug',FUNDO),('cod_receita_orcamentaria','17189911'),('tipo_lancamento_rec_orc','O'),('competencia','062022'),('tipo_receita','1'),('fonte_recurso','1002'),('valor','42500.25')]])

write(F('receita_extraorcamentaria.xml'), 'receitas_extraorcamentarias', 'receita_extraorcamentaria', [
 [('cnpj_ug',FUNDO),('cod_conta_contabil','218910101'),('tipo_lancamento_extra','X'),('data_lancamento_extra','2022-06-03'),('credor',JOAO),('tipo_receita_extra','OO'),('historico','ESTORNO RETENCAO ISS'),('fonte_recurso','1002'),('valor','40.00')]])

de = lambda valor: [('cnpj_ug',FUNDO),('cod_conta_contabil','218910101'),('tipo_lancamento_extra','O'),('data_lancamento_extra','2022-06-08'),('credor',ALFA),('tipo_despesa_extra','OO'),('numero_rp',''),('numero_empenho_rp',''),('historico','ISS RETIDO MAIO'),('cpf_ordenador','44477700083'),('fonte_recurso','1002'),('valor',valor)]
write(F('despesa_extraorcamentaria.xml'), 'despesas_extraorcamentarias', 'despesa_extraorcamentaria', [de('70.00'), de('50.00')])

write(F('pagamento_extraorcamentario.xml'), 'pagamentos_extraorcamentarios', 'pagamento_extraorcamentario', [
 [('cnpj_ug',FUNDO),('tipo_lancamento_extra','O'),('data_lancamento_extra','2022-06-08'),('credor',ALFA),('tipo_despesa_extra','OO'),('numero_rp',''),('numero_empenho_rp',''),('cod_documento','00'),('chave_nfe',''),('numero_documento',''),('data_documento','2022-06-08'),('valor_documento','0.00'),('numero_pagamento_extra','00000611'),('data_pagamento_extra','2022-06-08'),('cpf_ordenador','44477700083'),('fonte_recurso','1002'),('valor','120.00')]])

rp = lambda orig, dest, doc, data, tipo, hist, cpf, fonte, valor: [('cnpj_transferidor',orig),('cnpj_recebedor',dest),('id_documento',doc),('tipo_termo',''),('numero_termo',''),('data_repasse',data),('tipo_repasse',tipo),('historico',hist),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
write(F('repasse.xml'), 'repasses', 'repasse', [
 rp(PREF,CAMARA,'MAI2022','2022-05-12','2','Duodecimo da Camara - maio','11144477735','0001','95000.00'),
 rp(CAMARA,FUNDO,'JUN2022','2022-06-20','6','Apoio a saude','','0001','3000.00')])

cv = lambda proc, ano, tipo, num, id_, versao, transf, valor, receb, contra, banco, ag, conta, origem, objeto, ass, ini, fim: [('num_processo',proc),('ano_processo',ano),('tipo_termo',tipo),('numero_termo',num),('ano_termo',ano[-4:]),('id_termo',id_),('versao_termo',versao),('cnpj_transferidor',transf),('valor_previsto_t',valor),('cnpj_recebedor',receb),('contrapartida_prevista',contra),('cod_banco',banco),('num_agencia',ag),('num_conta_bancaria',conta),('origem_recurso',origem),('objeto',objeto),('data_assinatura',ass),('data_inicio',ini),('data_fim',fim)]
write(F('cadastro_convenios.xml'), 'cadastro_convenios', 'cadastro_convenio', [
 cv('000000014','000002021','CR','5','14','05',CAMARA,'1500.50',ALFA,'100.00','','','','M','Capacitação','2021-12-10','2022-05-02',''),
 cv('000000013','000002022','AC','0042022','13','01',FUNDO,'20000.00','000'+JOAO,'0.00','104','00019','3','E','Reforma da UBS <Centro>','2022-06-01','2022-06-15','2023-06-15')])

write(F('restos_pagar.xml'), 'restos_pagar_lista', 'restos_pagar', [
 [('cnpj_ug',FUNDO),('numero_rp','02021000301'),('tipo_registro','C'),('data_registro','2022-06-10'),('cod_conta_contabil','631200000'),('credor','00000000000000'),('numero_empenho','02021000301'),('data_empenho','2022-06-10'),('tipo_restos_pagar','1'),('cpf_ordenador','44477700083'),('fonte_recurso','1002'),('valor','80.00')]])

def bal(cnpj, mes, conta, itens, valores):
    nomes = ['saldo_anterior_devedor','saldo_anterior_credor','movimento_debito_mes','movimento_debito_ano',
             'movimento_credito_mes','movimento_credito_ano','saldo_final_devedor','saldo_final_credor']
    return [[('cnpj_ug',cnpj),('mes',mes),('cod_conta_contabil',conta),('tipo_info_complementar',t),('info_complementar',i)] + list(zip(nomes, valores)) for t, i in itens]
camara = [('PO','10121')]
despesa = lambda co: [('PO','10132'),('FR','1002')] + ([('CO',co)] if co else []) + [('ND','33903999'),('FS','10301'),('AI','2022')]
write(F('balancete.xml'), 'balancetes', 'balancete',
 bal(CAMARA,'5','111110100',camara,['99.00','0.00','0.00','99.00','40.00','40.00','59.00','0.00']) +
 bal(FUNDO,'5','622130100',despesa(None),['750.00','0.00','0.00','750.00','0.00','0.00','750.00','0.00']) +
 bal(CAMARA,'6','111110100',camara,['59.00','0.00','0.00','99.00','0.00','40.00','59.00','0.00']) +
 bal(FUNDO,'6','622130100',despesa(None),['750.00','0.00','0.00','750.00','0.00','0.00','750.00','0.00']) +
 bal(FUNDO,'6','622130100',despesa('1001'),['0.00','0.00','100.00','100.00','0.00','0.00','100.00','0.00']) +
 bal(FUNDO,'6','821110100',[('PO','10132'),('FP','1'),('DC','1'),('FR','1002')],['0.00','0.00','0.00','0.00','60.00','60.00','0.00','60.00']))

# The council's support to the health fund without authoriser's CPF; the council's agreement without
# account (one row), and without end date: named, and the transfer and agreement files refused.
log_erros(os.path.join(B3, 'LOG_ERROS.XML'), [
 vazio(21, 'REPASSE', 'cpf_ordenador', 'CPF do ordenador não informado', 2, 'repasse.xml', ORD),
 (27,) + conta(14),
 vazio(22, 'CADASTRO CONVÊNIO', 'data_fim', 'Data final da vigência do convênio não informada', 1,
       'cadastro_convenios.xml', DATAS),
])
